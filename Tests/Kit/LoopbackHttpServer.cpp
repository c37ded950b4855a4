/*
 * Serves HTTP from one background thread, one connection at a time. Serve() accepts a client and
 * Handle() reads its header, records the target and either replies or keeps the socket open in
 * silence. The test thread changes the reply and reads the targets through methods that share
 * m_mutex with Handle(). The thread ends when the destructor sets m_stop.
 */
#include "Kit/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testkit {

LoopbackHttpServer::LoopbackHttpServer() {
  m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(m_listener, 16) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("cannot listen on 127.0.0.1");
  m_port = ntohs(address.sin_port);
  // Started last, because Serve() uses the listener as soon as it runs.
  m_thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  m_stop = true;
  // The join comes before the closes: until the thread has ended it may still poll the listener or
  // add to m_stalled.
  m_thread.join();
  for (int fd : m_stalled) close(fd);
  close(m_listener);
}

void LoopbackHttpServer::Answer(int status, const std::string& body) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_mode = Mode::Reply;
  m_status = status;
  m_body = body;
}

void LoopbackHttpServer::Stall() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_mode = Mode::Stall;
}

std::string LoopbackHttpServer::Host() const { return "http://127.0.0.1:" + std::to_string(m_port); }

std::vector<std::string> LoopbackHttpServer::Targets() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_targets;
}

void LoopbackHttpServer::Serve() {
  while (!m_stop) {
    pollfd waiting{m_listener, POLLIN, 0};
    // The 50 ms limit bounds how long an idle server takes to notice m_stop.
    if (poll(&waiting, 1, 50) <= 0) continue;
    const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0) Handle(client);
  }
}

void LoopbackHttpServer::Handle(int client) {
  std::string request;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Reading stops at the blank line that ends the header; a body is not waited for. A client that
  // sends too little holds the server for at most about five seconds.
  while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline && !m_stop) {
    pollfd readable{client, POLLIN, 0};
    if (poll(&readable, 1, 50) <= 0) continue;
    char buffer[2048];
    const ssize_t n = read(client, buffer, sizeof buffer);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
  }
  // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
  // 4. Without a first space, npos + 1 wraps to 0, the second search fails too, and nothing is
  // recorded.
  const size_t firstSpace = request.find(' ');
  const size_t secondSpace = request.find(' ', firstSpace + 1);
  std::lock_guard<std::mutex> lock(m_mutex);
  if (firstSpace != std::string::npos && secondSpace != std::string::npos)
    m_targets.push_back(request.substr(firstSpace + 1, secondSpace - firstSpace - 1));
  if (m_mode == Mode::Stall) {
    // Left open so that the client waits instead of seeing a closed connection; the destructor
    // closes it.
    m_stalled.push_back(client);
    return;
  }
  const std::string reply = "HTTP/1.1 " + std::to_string(m_status) + " Status\r\nContent-Type: text/plain\r\n" +
                            "Content-Length: " + std::to_string(m_body.size()) + "\r\nConnection: close\r\n\r\n" +
                            m_body;
  size_t sent = 0;
  while (sent < reply.size()) {
    // send may take only part of the reply, hence the loop. MSG_NOSIGNAL turns a client that has
    // gone away into an error return instead of a SIGPIPE that would end the test process.
    const ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  close(client);
}

}  // namespace testkit
