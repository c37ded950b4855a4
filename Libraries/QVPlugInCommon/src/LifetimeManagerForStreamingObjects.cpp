/*
 * Keeps a process-wide list of release callbacks and runs them in reverse order of registration,
 * so later objects go before those they may depend on. Registering again after a release marks
 * streaming as live.
 */
#include "LifetimeManagerForStreamingObjects.h"

namespace QuorvelSDK {
namespace {
std::vector<std::function<void()>>& Releases() {
  static std::vector<std::function<void()>> releases;
  return releases;
}
bool g_released = false;
}  // namespace

void LifetimeManagerForStreamingObjects::RegisterRelease(std::function<void()> release) {
  Releases().push_back(std::move(release));
  g_released = false;
}

void LifetimeManagerForStreamingObjects::DeInitStreaming() {
  auto releases = std::move(Releases());
  Releases().clear();
  for (auto it = releases.rbegin(); it != releases.rend(); ++it) (*it)();
  g_released = true;
}

bool LifetimeManagerForStreamingObjects::IsStreamingReleased() { return g_released; }

}  // namespace QuorvelSDK
