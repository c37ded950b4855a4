#pragma once
// While it lives, files of the process cannot grow past the limit, as on a
// nearly full disk: a write past it fails with EFBIG instead of a signal.
#include <sys/resource.h>

#include <csignal>

namespace testkit {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : m_previousSignal(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    rlimit small = m_saved;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_previousSignal);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_saved{};
  void (*m_previousSignal)(int);
};

}  // namespace testkit
