#pragma once
// One Ambrix per user. The first start holds a lock in the user's preferences
// folder and listens there for later starts; a later start hands its task
// code (if any) to the running one and ends before it opens any window, so it
// neither takes the keyboard from a run nor touches a task.
#include <wx/string.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "UserInterface/UtilityClasses/ExclusiveLock.h"

namespace Quorvel {

// What a later start asks of the running one: to come forward and, with a
// task code, to start that task.
struct LaterStartRequest {
  std::optional<long> taskCode;
  bool noUpload = false;  // counts only with a task code

  // From the later start's command line; a task id that is not a task code
  // (1 to 8 decimal digits) asks only to come forward.
  static LaterStartRequest FromCommandLine(int32_t taskId, bool noUpload);
  bool operator==(const LaterStartRequest& o) const { return taskCode == o.taskCode && noUpload == o.noUpload; }
};

// The request as it travels, one line ending in '\n'.
std::string FormatLaterStartRequest(const LaterStartRequest& request);
// The request of a line (without its '\n'); nothing for any line that
// FormatLaterStartRequest does not make.
std::optional<LaterStartRequest> ParseLaterStartRequest(const std::string& line);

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

  // For a later start: hands the request to the running one. True only when
  // it answered within `timeout` that it took the request; a stopped or hung
  // one does not.
  bool PassToRunningInstance(const LaterStartRequest& request, std::chrono::milliseconds timeout) const;

  // For the first start: `onRequest` runs on the GUI thread for each later
  // start of this user, after that start was told that its request was taken.
  void ListenForLaterStarts(std::function<void(const LaterStartRequest&)> onRequest);

 private:
  class Listener;

  wxString m_socketPath;
  ExclusiveLock m_lock;
  std::unique_ptr<Listener> m_listener;
};

}  // namespace Quorvel
