#pragma once
// The running build: the version the version check, the crash report and the
// task files carry, and the release line the About box shows.
namespace Quorvel {

inline constexpr const char* QV_RUNNING_VERSION = "6.5.1";
inline constexpr const char* QV_RELEASE_DESCRIPTION = "April 26, 2024 release (build 3ca4bc2c)";

}  // namespace Quorvel
