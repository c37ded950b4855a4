/*
 * Runs a Python script as a child process and talks to it over loopback. The constructor forks,
 * waits for one JSON line on the child's standard output and keeps it in m_ready. Port() and
 * Control() take their port numbers from that object, so construction has to succeed before either
 * is of use. Control() makes one blocking libcurl request per call and keeps no connection between
 * calls. The destructor asks the child to end and kills it if it lingers.
 */
#include "Kit/FakeServices/FakeServiceProcess.h"

#include "Kit/TestPaths.h"

#include <QByteArray>
#include <QJsonDocument>
#include <curl/curl.h>

#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace testkit {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr long kControlTimeoutMs = 10000;

// Reads up to the first line feed, within the time allowed.
std::string ReadFirstLine(int fd) {
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (line.find('\n') == std::string::npos) {
    // The time left is worked out anew on each pass, so a line that arrives in fragments still has
    // to fit into one 20-second budget.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) throw std::runtime_error("the fake service did not report its port in time");
    pollfd pfd{fd, POLLIN, 0};
    const int ready = poll(&pfd, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    // A poll that timed out returns 0 and comes through here; the check at the top of the loop
    // then raises the error.
    if (ready <= 0) continue;
    char buffer[512];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) throw std::runtime_error("the fake service ended before it reported its port");
    line.append(buffer, static_cast<size_t>(n));
  }
  return line.substr(0, line.find('\n'));
}

// libcurl may call this several times for one answer, hence the append. Returning anything but
// size * count would make it abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* into) {
  static_cast<std::string*>(into)->append(data, size * count);
  return size * count;
}

}  // namespace

std::string FakeServicesFolder() { return SourceDir() + "/Tests/Kit/FakeServices"; }

std::string Base64Decode(const std::string& text) {
  return QByteArray::fromBase64(QByteArray::fromStdString(text)).toStdString();
}

std::string Base64Encode(const std::string& bytes) {
  return QByteArray::fromStdString(bytes).toBase64().toStdString();
}

FakeServiceProcess::FakeServiceProcess(const std::string& script, const std::vector<std::string>& args) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> argStrings{"python3", FakeServicesFolder() + "/" + script};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  // These pointers lead into argStrings, which must not change from here on; the closing null is
  // how execvp finds the end.
  std::vector<char*> argv;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  m_pid = fork();
  if (m_pid < 0) throw std::runtime_error("fork failed");
  if (m_pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // no service outlives its test
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execvp("python3", argv.data());
    // _exit leaves alone the exit handlers and stdio buffers inherited from the test process. The
    // parent notices a failed exec as end of file on the pipe.
    _exit(127);
  }
  // While the parent held this write end, a child that died early would cause no end of file, and
  // ReadFirstLine would wait out its whole time.
  close(out[1]);
  std::string line;
  try {
    line = ReadFirstLine(out[0]);
  } catch (...) {
    close(out[0]);
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    throw;
  }
  close(out[0]);  // the service prints nothing more
  // A line that is not a JSON object gives an empty one, whose port reads as 0 and is refused by
  // the next check.
  m_ready = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
  if (m_ready.value("port").toInt() <= 0) throw std::runtime_error("the fake service reported: " + line);
}

FakeServiceProcess::~FakeServiceProcess() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  // 50 rounds of 20 ms give the service about one second to end by itself. A successful waitpid
  // also reaps it, so no zombie stays behind.
  for (int i = 0; i < 50; ++i) {
    if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(m_pid, SIGKILL);
  waitpid(m_pid, nullptr, 0);
}

int FakeServiceProcess::Port() const { return m_ready.value("port").toInt(); }

QJsonObject FakeServiceProcess::Control(const std::string& method, const std::string& path,
                                        const QJsonObject& body) const {
  const std::string url =
      "http://127.0.0.1:" + std::to_string(m_ready.value("control_port").toInt()) + "/" + path;
  const std::string payload = QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString();
  std::string answer;
  CURL* handle = curl_easy_init();
  if (!handle) throw std::runtime_error("curl_easy_init failed");
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  // POSTFIELDS by itself would make the request a POST; this replaces the verb, so even a GET with
  // the default body carries "{}".
  curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method.c_str());
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  // libcurl keeps the pointer without copying the text, so payload must live until the transfer is
  // over.
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, payload.c_str());
  curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(payload.size()));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, kControlTimeoutMs);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  const CURLcode result = curl_easy_perform(handle);
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  // Freed ahead of the two checks, so that neither throw leaks the list or the handle.
  curl_slist_free_all(headers);
  curl_easy_cleanup(handle);
  if (result != CURLE_OK) throw std::runtime_error("control request failed: " + std::string(curl_easy_strerror(result)));
  if (status != 200) throw std::runtime_error("control " + method + " " + path + ": " + answer);
  return QJsonDocument::fromJson(QByteArray::fromStdString(answer)).object();
}

}  // namespace testkit
