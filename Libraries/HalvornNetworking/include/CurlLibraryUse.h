#pragma once

namespace HalvornSDK {

// Holds libcurl's global set-up while it lives: the first holder sets the
// library up, the last one alive releases it. Every transfer runs while one
// is held.
class CurlLibraryUse {
 public:
  CurlLibraryUse();
  ~CurlLibraryUse();
  CurlLibraryUse(const CurlLibraryUse&) = delete;
  CurlLibraryUse& operator=(const CurlLibraryUse&) = delete;
};

}  // namespace HalvornSDK
