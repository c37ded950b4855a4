#include "AppMain/NetworkingDispatch.h"

#include <wx/app.h>

#include "QVSdkNetConnectionInfo.h"

namespace Quorvel {

void InstallGuiThreadNetworkingDispatch() {
  HalvornSDK::QVSdkNetConnectionInfo::SetCompletionDispatcher([](std::function<void()> completion) {
    // Completions that arrive while the program shuts down are dropped.
    if (wxTheApp) wxTheApp->CallAfter(std::move(completion));
  });
}

}  // namespace Quorvel
