#pragma once
#include "QVSdkInputPlugin.h"

#include <map>
#include <memory>
#include <vector>

namespace Quorvel {

class QVExperiment;

// The responses each loaded input plug-in listens for, as its kit objects.
class QVInputDevice {
 public:
  // Rebuilds every input plug-in's list from the experiment's responses, in
  // the experiment's order; responses of plug-ins not loaded are left out.
  static void BuildAllPlugInsListsOfSdkResponses(QVExperiment* experiment);
  // Empty for a plug-in without responses.
  static const std::vector<std::unique_ptr<QuorvelSDK::QVSdkBaseResponse>>& GetSdkResponsesOfPlugIn(int plugInId);

 private:
  static std::map<int, std::vector<std::unique_ptr<QuorvelSDK::QVSdkBaseResponse>>>& Lists();
};

}  // namespace Quorvel
