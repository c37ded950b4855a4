/*
 * Keeps a single process-wide callback in a function-local static, built on first use, so it can
 * be installed even during static initialisation.
 */
#include "GuiViewClasses/DialogClasses/IntensiveTasksSwitch.h"

namespace Quorvel {

namespace {
IntensiveTasksSwitch& Installed() {
  static IntensiveTasksSwitch installed;
  return installed;
}
}  // namespace

void InstallIntensiveTasksSwitch(IntensiveTasksSwitch intensiveTasksSwitch) {
  Installed() = std::move(intensiveTasksSwitch);
}

void AllowIntensiveTasks(bool allowed, bool unused) {
  if (Installed()) Installed()(allowed, unused);
}

}  // namespace Quorvel
