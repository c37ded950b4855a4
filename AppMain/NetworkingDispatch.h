#pragma once

namespace Quorvel {

// Makes the networking library deliver download completions on the GUI
// thread, through the application's event queue.
void InstallGuiThreadNetworkingDispatch();

}  // namespace Quorvel
