#pragma once
#include <functional>
#include <vector>

// The process-wide switch that suspends intensive background work (networking,
// disk, other heavy work) while an experiment runs. Kit components ask it
// before they start work and listen for changes.
class BackgroundWorkGate {
 public:
  static BackgroundWorkGate& Get();

  void AllowIntensiveTasks(bool allow);
  bool AreIntensiveTasksAllowed() const { return m_allowed; }

  // Called with the new value on every change.
  void AddListener(std::function<void(bool)> listener);

  // Custom plug-in loaders register how to unload; runs them once, at exit.
  void RegisterCustomPlugInUnloader(std::function<void()> unload);
  void UnloadCustomPlugIns();

 private:
  bool m_allowed = true;
  std::vector<std::function<void(bool)>> m_listeners;
  std::vector<std::function<void()>> m_unloaders;
};
