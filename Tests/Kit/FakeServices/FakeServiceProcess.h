#pragma once
// A fake service run as a Python process of its own, and the client of its
// loopback control interface.
#include <QJsonObject>

#include <string>
#include <sys/types.h>
#include <vector>

namespace testkit {

class FakeServiceProcess {
 public:
  // Starts "python3 <script> <args>" from Tests/Kit/FakeServices and waits
  // (bounded) for the JSON line that reports its ports. Throws when the
  // service does not come up.
  FakeServiceProcess(const std::string& script, const std::vector<std::string>& args);
  ~FakeServiceProcess();
  FakeServiceProcess(const FakeServiceProcess&) = delete;
  FakeServiceProcess& operator=(const FakeServiceProcess&) = delete;

  // The line the service printed when it was ready.
  const QJsonObject& ReadyReport() const { return m_ready; }
  int Port() const;

  // One JSON request to the control interface; throws on a transport failure
  // or an answer other than 200.
  QJsonObject Control(const std::string& method, const std::string& path, const QJsonObject& body = {}) const;

 private:
  pid_t m_pid = -1;
  QJsonObject m_ready;
};

// Where the fake services' scripts are.
std::string FakeServicesFolder();
std::string Base64Decode(const std::string& text);
std::string Base64Encode(const std::string& bytes);

}  // namespace testkit
