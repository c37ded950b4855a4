/*
 * Keeps one list of SDK settings objects per input plug-in, built from an experiment's responses.
 * The lists are a snapshot shared by the whole process: they stay empty until built and must be
 * rebuilt to show later changes.
 */
#include "QVInputDevice.h"

#include "QVElementType.h"
#include "QVExperiment.h"
#include "QVPlugIn.h"
#include "QVResponse.h"

namespace Quorvel {

std::map<int, std::vector<std::unique_ptr<QuorvelSDK::QVSdkBaseResponse>>>& QVInputDevice::Lists() {
  static std::map<int, std::vector<std::unique_ptr<QuorvelSDK::QVSdkBaseResponse>>> lists;
  return lists;
}

// Clearing destroys the objects of the earlier build, so pointers and list references obtained
// before this call must not be used again.
void QVInputDevice::BuildAllPlugInsListsOfSdkResponses(QVExperiment* experiment) {
  Lists().clear();
  std::vector<QVPlugIn*> inputs;
  QVPlugIn::GetPlugInsList(inputs, PLUGIN_KIND_INPUT);
  // Indexing alone creates the empty list. Responses of plug-ins without one are skipped below.
  for (QVPlugIn* input : inputs) Lists()[input->GetPlugInID()];
  if (!experiment) return;
  for (Minimal_QVElement* element : experiment->GetReadOnlyElementsOfType(QVElementType_Response)) {
    auto* response = dynamic_cast<QVResponse*>(element);
    if (!response) continue;
    auto list = Lists().find(response->GetPlugInID());
    if (list == Lists().end()) continue;
    if (std::unique_ptr<QuorvelSDK::QVSdkBaseResponse> sdk = response->CreateSdkResponse())
      list->second.push_back(std::move(sdk));
  }
}

const std::vector<std::unique_ptr<QuorvelSDK::QVSdkBaseResponse>>& QVInputDevice::GetSdkResponsesOfPlugIn(
    int plugInId) {
  static const std::vector<std::unique_ptr<QuorvelSDK::QVSdkBaseResponse>> none;
  auto found = Lists().find(plugInId);
  return found == Lists().end() ? none : found->second;
}

}  // namespace Quorvel
