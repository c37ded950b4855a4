#pragma once
#include <functional>
#include <vector>

namespace QuorvelSDK {

// Objects that take part in reading and writing documents (type registries,
// factories) register how to release themselves; released once, at exit,
// newest first.
class LifetimeManagerForStreamingObjects {
 public:
  static void RegisterRelease(std::function<void()> release);
  static void DeInitStreaming();
  static bool IsStreamingReleased();
};

}  // namespace QuorvelSDK
