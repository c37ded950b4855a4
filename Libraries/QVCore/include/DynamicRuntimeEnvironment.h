#pragma once
#include <wx/string.h>

#include <vector>

namespace Quorvel {

// What a running experiment provides besides its own parameters.
class DynamicRuntimeEnvironment {
 public:
  // The names of the values every run provides; no parameter may take one
  // (compared case-sensitively).
  static const std::vector<wxString>& GetVectorOfBuiltInParamNames();
};

}  // namespace Quorvel
