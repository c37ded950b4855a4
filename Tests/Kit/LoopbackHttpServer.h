#pragma once
// A small HTTP server on 127.0.0.1 (port chosen by the system) that answers
// every request the same way and records the request targets it received.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testkit {

class LoopbackHttpServer {
 public:
  enum class Mode { Reply, Stall };

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  void Answer(int status, const std::string& body);
  // Accepts and reads requests but never answers them.
  void Stall();

  // "http://127.0.0.1:PORT"
  std::string Host() const;
  std::vector<std::string> Targets() const;

 private:
  void Serve();
  void Handle(int client);

  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  Mode m_mode = Mode::Reply;
  int m_status = 200;
  std::string m_body;
  std::vector<std::string> m_targets;
  std::vector<int> m_stalled;
  std::thread m_thread;
};

}  // namespace testkit
