/*
 * Keeps one shared switch for intensive work, telling its listeners of each change, and runs the
 * registered plug-in unloaders from last to first.
 */
#include "BackgroundWorkGate.h"

BackgroundWorkGate& BackgroundWorkGate::Get() {
  static BackgroundWorkGate gate;
  return gate;
}

void BackgroundWorkGate::AllowIntensiveTasks(bool allow) {
  if (allow == m_allowed) return;
  m_allowed = allow;
  for (auto& listener : m_listeners) listener(allow);
}

void BackgroundWorkGate::AddListener(std::function<void(bool)> listener) { m_listeners.push_back(std::move(listener)); }

void BackgroundWorkGate::RegisterCustomPlugInUnloader(std::function<void()> unload) {
  m_unloaders.push_back(std::move(unload));
}

void BackgroundWorkGate::UnloadCustomPlugIns() {
  // Moved out first, so a second call finds none to run again.
  auto unloaders = std::move(m_unloaders);
  m_unloaders.clear();
  for (auto it = unloaders.rbegin(); it != unloaders.rend(); ++it) (*it)();
}
