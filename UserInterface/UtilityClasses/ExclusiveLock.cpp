/*
 * Takes a flock on a file or folder in the constructor and keeps the descriptor open as long as
 * the lock is held.
 */
#include "UserInterface/UtilityClasses/ExclusiveLock.h"

#include <wx/filename.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

ExclusiveLock::ExclusiveLock(const wxString& path) : m_path(path) {
  const wxCharBuffer native = path.fn_str();
  // Not inherited by programs this one starts: they must not keep it alive.
  m_fd = wxFileName::DirExists(path) ? open(native, O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                     : open(native, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (m_fd < 0) return;
  int result;
  do {
    result = flock(m_fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    m_state = State::Held;
    return;
  }
  // errno has to be read before close, which may overwrite it.
  m_state = errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
  close(m_fd);
  m_fd = -1;
}

// Closing the descriptor releases the lock; the file stays on disk.
ExclusiveLock::~ExclusiveLock() {
  if (m_fd >= 0) close(m_fd);
}
