#pragma once
// One Ambrix per user. The first start holds a lock in the user's preferences
// folder and listens there for later starts; a later start only asks the
// running one to come forward and ends before it opens any window, so it
// neither takes the keyboard from a run nor touches a task.
#include <wx/string.h>

#include <functional>
#include <memory>

#include "UserInterface/UtilityClasses/ExclusiveLock.h"

namespace Quorvel {

class SingleInstanceGuard {
 public:
  // Takes the instance lock in `folder`, which must exist.
  explicit SingleInstanceGuard(const wxString& folder);
  ~SingleInstanceGuard();
  SingleInstanceGuard(const SingleInstanceGuard&) = delete;
  SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

  // False when another start of this user holds the lock. A file system
  // without locks lets every start run, as before there was a guard.
  bool IsFirst() const { return m_lock.GetState() != ExclusiveLock::State::HeldByAnother; }

  // For a later start: asks the running one to come forward; false when it
  // could not be reached.
  bool AskRunningInstanceToComeForward() const;

  // For the first start: `onRequest` runs on the GUI thread at each later start.
  void ListenForLaterStarts(std::function<void()> onRequest);

 private:
  class Listener;

  wxString m_socketPath;
  ExclusiveLock m_lock;
  std::unique_ptr<Listener> m_listener;
};

}  // namespace Quorvel
