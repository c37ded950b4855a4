#pragma once
#include <functional>

namespace Quorvel {

// The application's switch of background work (networking, disk, the document
// manager's polling), for the windows that run an experiment themselves. The
// application installs it when it is made; without one nothing is switched.
using IntensiveTasksSwitch = std::function<void(bool allowed, bool unused)>;
void InstallIntensiveTasksSwitch(IntensiveTasksSwitch intensiveTasksSwitch);
void AllowIntensiveTasks(bool allowed, bool unused);

}  // namespace Quorvel
