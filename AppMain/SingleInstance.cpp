#include "AppMain/SingleInstance.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/socket.h>

#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "UserInterface/UtilityClasses/FileDescriptor.h"

namespace Quorvel {

namespace {

bool FitsSocketAddress(const wxCharBuffer& path) { return std::strlen(path) < sizeof(sockaddr_un::sun_path); }

}  // namespace

// A later start connects and hangs up; the connection itself is the request.
class SingleInstanceGuard::Listener : public wxEvtHandler {
 public:
  Listener(const wxString& path, std::function<void()> onRequest) : m_onRequest(std::move(onRequest)) {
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
    if (wxSocketBase* caller = m_server->Accept(false)) caller->Destroy();
    if (m_onRequest) m_onRequest();
  }

  std::function<void()> m_onRequest;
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

bool SingleInstanceGuard::AskRunningInstanceToComeForward() const {
  const wxCharBuffer path = m_socketPath.fn_str();
  if (!FitsSocketAddress(path)) return false;
  FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (socket.Get() < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path);
  // Never waits: a running one that can't take the call now is left alone.
  return connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

void SingleInstanceGuard::ListenForLaterStarts(std::function<void()> onRequest) {
  const wxCharBuffer path = m_socketPath.fn_str();
  if (!m_lock.IsHeld() || !FitsSocketAddress(path)) return;
  // Left by a start that ended without clean-up; with the lock held, no
  // running start listens there.
  unlink(path);
  m_listener = std::make_unique<Listener>(m_socketPath, std::move(onRequest));
}

}  // namespace Quorvel
