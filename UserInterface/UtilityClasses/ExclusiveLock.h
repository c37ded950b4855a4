#pragma once
// An advisory lock (flock) on a file or a folder, held while the object
// lives. Every program that takes it the same way is kept out; the system
// lets it go when the holder ends, however it ends, so no lock outlives a
// crash.
#include <wx/string.h>

class ExclusiveLock {
 public:
  enum class State {
    Held,           // this object holds it
    HeldByAnother,  // another holder has it: keep out
    Unavailable,    // the path can't be opened or the file system has no locks
  };

  // Tries once, without waiting. A missing file is made (readable by the user
  // alone); a folder must exist.
  explicit ExclusiveLock(const wxString& path);
  ~ExclusiveLock();
  ExclusiveLock(const ExclusiveLock&) = delete;
  ExclusiveLock& operator=(const ExclusiveLock&) = delete;

  State GetState() const { return m_state; }
  bool IsHeld() const { return m_state == State::Held; }
  const wxString& GetPath() const { return m_path; }

 private:
  wxString m_path;
  int m_fd = -1;
  State m_state = State::Unavailable;
};
