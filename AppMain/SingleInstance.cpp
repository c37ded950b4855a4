#include "AppMain/SingleInstance.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/socket.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "Cloud/TaskCode.h"
#include "UserInterface/UtilityClasses/FileDescriptor.h"

namespace Quorvel {

namespace {

using Clock = std::chrono::steady_clock;

const char* const kComeForward = "come-forward";
const char* const kStartTask = "start-task";
const char* const kNoUpload = "noupload";
const char* const kTaken = "taken";
// Longer than any request: a caller that sends more is no later start.
const std::size_t kMaxLine = 64;
// How long the GUI thread waits for a caller's request once it connected.
const std::chrono::milliseconds kRequestWait(500);

bool FitsSocketAddress(const wxCharBuffer& path) { return std::strlen(path) < sizeof(sockaddr_un::sun_path); }

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd entry{fd, events, 0};
    const int ready = poll(&entry, 1, MillisecondsLeft(deadline));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

bool SendAll(int fd, const std::string& text, Clock::time_point deadline) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd, POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// One line up to '\n' (not included), or nothing by the deadline, at the
// end of the stream or past kMaxLine.
std::optional<std::string> ReceiveLine(int fd, Clock::time_point deadline) {
  std::string line;
  for (;;) {
    char buffer[kMaxLine];
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      line.append(buffer, static_cast<std::size_t>(n));
      const std::size_t end = line.find('\n');
      if (end != std::string::npos) return end < kMaxLine ? std::optional<std::string>(line.substr(0, end)) : std::nullopt;
      if (line.size() >= kMaxLine) return std::nullopt;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd, POLLIN, deadline)) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
}

// The folder's mode keeps other users out only while nobody widened it; the
// kernel's word on who called does not depend on it.
bool CalledByThisUser(int fd) {
  ucred caller{};
  socklen_t size = sizeof caller;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &caller, &size) == 0 && caller.uid == geteuid();
}

}  // namespace

LaterStartRequest LaterStartRequest::FromCommandLine(int32_t taskId, bool noUpload) {
  LaterStartRequest request;
  if (taskId == -1 || !IsTaskCodeText(std::to_string(taskId).c_str())) return request;
  request.taskCode = taskId;
  request.noUpload = noUpload;
  return request;
}

std::string FormatLaterStartRequest(const LaterStartRequest& request) {
  if (!request.taskCode) return std::string(kComeForward) + "\n";
  std::string line = std::string(kStartTask) + " " + std::to_string(*request.taskCode);
  if (request.noUpload) line += std::string(" ") + kNoUpload;
  return line + "\n";
}

std::optional<LaterStartRequest> ParseLaterStartRequest(const std::string& line) {
  if (line == kComeForward) return LaterStartRequest{};
  const std::string prefix = std::string(kStartTask) + " ";
  if (line.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  std::string code = line.substr(prefix.size());
  LaterStartRequest request;
  const std::string noUploadSuffix = std::string(" ") + kNoUpload;
  if (code.size() > noUploadSuffix.size() &&
      code.compare(code.size() - noUploadSuffix.size(), noUploadSuffix.size(), noUploadSuffix) == 0) {
    request.noUpload = true;
    code.resize(code.size() - noUploadSuffix.size());
  }
  // The code goes into the wizard as a typed one would: nothing else gets there.
  if (!IsTaskCodeText(code.c_str())) return std::nullopt;
  request.taskCode = std::stol(code);
  return request;
}

// A later start connects, sends its request and waits for the answer.
class SingleInstanceGuard::Listener : public wxEvtHandler {
 public:
  Listener(const wxString& path, std::function<void(const LaterStartRequest&)> onRequest)
      : m_onRequest(std::move(onRequest)) {
    wxUNIXaddress address;
    address.Filename(path);
    m_server = std::make_unique<wxSocketServer>(address, wxSOCKET_NOWAIT);
    if (!m_server->IsOk()) {
      wxLogVerbose("No listener for later starts at \"%s\".", path);
      m_server.reset();
      return;
    }
    m_server->SetEventHandler(*this);
    m_server->SetNotify(wxSOCKET_CONNECTION_FLAG);
    m_server->Notify(true);
    Bind(wxEVT_SOCKET, &Listener::OnConnection, this);
  }
  ~Listener() override {
    if (m_server) m_server->Notify(false);
  }

 private:
  void OnConnection(wxSocketEvent&) {
    if (!m_server) return;
    wxSocketBase* caller = m_server->Accept(false);
    if (!caller) return;
    const int fd = static_cast<int>(caller->GetSocket());
    std::optional<LaterStartRequest> request;
    if (CalledByThisUser(fd)) {
      const Clock::time_point deadline = Clock::now() + kRequestWait;
      if (const std::optional<std::string> line = ReceiveLine(fd, deadline)) request = ParseLaterStartRequest(*line);
      // A caller that gave up waiting is told nothing and its request dropped:
      // it has already said that nobody answered.
      if (request && !SendAll(fd, std::string(kTaken) + "\n", deadline)) request.reset();
    }
    caller->Destroy();
    if (request && m_onRequest) m_onRequest(*request);
  }

  std::function<void(const LaterStartRequest&)> m_onRequest;
  std::unique_ptr<wxSocketServer> m_server;
};

SingleInstanceGuard::SingleInstanceGuard(const wxString& folder)
    : m_socketPath(wxFileName(folder, "instance.socket").GetFullPath()),
      m_lock(wxFileName(folder, "instance.lock").GetFullPath()) {}

SingleInstanceGuard::~SingleInstanceGuard() {
  if (!m_listener) return;
  m_listener.reset();
  unlink(m_socketPath.fn_str());
}

bool SingleInstanceGuard::PassToRunningInstance(const LaterStartRequest& request,
                                                std::chrono::milliseconds timeout) const {
  const Clock::time_point deadline = Clock::now() + timeout;
  const wxCharBuffer path = m_socketPath.fn_str();
  if (!FitsSocketAddress(path)) return false;
  FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (socket.Get() < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path);
  // A full backlog (a running one that takes no calls) says so at once; it
  // is tried again until the time is up.
  while (connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (errno != EAGAIN && errno != EINTR) return false;
    if (MillisecondsLeft(deadline) == 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!SendAll(socket.Get(), FormatLaterStartRequest(request), deadline)) return false;
  const std::optional<std::string> answer = ReceiveLine(socket.Get(), deadline);
  return answer && *answer == kTaken;
}

void SingleInstanceGuard::ListenForLaterStarts(std::function<void(const LaterStartRequest&)> onRequest) {
  const wxCharBuffer path = m_socketPath.fn_str();
  if (!m_lock.IsHeld() || !FitsSocketAddress(path)) return;
  // Left by a start that ended without clean-up; with the lock held, no
  // running start listens there.
  unlink(path);
  m_listener = std::make_unique<Listener>(m_socketPath, std::move(onRequest));
}

}  // namespace Quorvel
