#include "QVSdkNetConnectionInfo.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace HalvornSDK {
namespace {

std::mutex g_dispatcherMutex;
QVSdkNetConnectionInfo::Dispatcher g_dispatcher;

struct DownloadState {
  std::atomic<bool> stopped{false};
};

class Download : public Interface_StrategyForConnectingLocalSocketToRemoteEndpoint {
 public:
  explicit Download(std::shared_ptr<DownloadState> state) : m_state(std::move(state)) {}
  ~Download() override { Stop(); }
  void Stop() override { m_state->stopped = true; }

 private:
  std::shared_ptr<DownloadState> m_state;
};

size_t Collect(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

int AbortWhenStopped(void* state, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<DownloadState*>(state)->stopped ? 1 : 0;
}

std::string JoinUrl(const std::string& host, const std::string& path) {
  const bool hasScheme = host.find("://") != std::string::npos;
  return (hasScheme ? host : "https://" + host) + path;
}

// One attempt: true with the body on a 2xx reply.
bool Fetch(const std::string& url, DownloadState& state, unsigned connectMs, unsigned totalMs, std::string& body,
           std::string& message) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    message = "cannot create a transfer";
    return false;
  }
  body.clear();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectMs));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(totalMs));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopped);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) {
    message = curl_easy_strerror(code);
    return false;
  }
  if (status < 200 || status >= 300) {
    message = "HTTP status " + std::to_string(status);
    return false;
  }
  message.clear();
  return true;
}

}  // namespace

void QVSdkNetConnectionInfo::SetCompletionDispatcher(Dispatcher dispatcher) {
  std::lock_guard<std::mutex> lock(g_dispatcherMutex);
  g_dispatcher = std::move(dispatcher);
}

boost::shared_ptr<Interface_StrategyForConnectingLocalSocketToRemoteEndpoint> QVSdkNetConnectionInfo::AsyncSimpleFileDownload(
    const std::string& host, const std::string& path, DownloadCallback callback, unsigned connectTimeoutMs,
    unsigned totalTimeoutMs, unsigned attempts) {
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)initialised;
  auto state = std::make_shared<DownloadState>();
  const std::string url = JoinUrl(host, path);
  std::thread([state, url, callback, connectTimeoutMs, totalTimeoutMs, attempts] {
    std::string body, message;
    bool ok = false;
    for (unsigned i = 0; i < std::max(1u, attempts) && !ok && !state->stopped; ++i)
      ok = Fetch(url, *state, connectTimeoutMs, totalTimeoutMs, body, message);
    if (state->stopped) return;
    auto complete = [state, callback, ok, message, body] {
      if (!state->stopped && callback) callback(ok, message, body);
    };
    Dispatcher dispatcher;
    {
      std::lock_guard<std::mutex> lock(g_dispatcherMutex);
      dispatcher = g_dispatcher;
    }
    if (dispatcher)
      dispatcher(complete);
    else
      complete();
  }).detach();
  return boost::shared_ptr<Interface_StrategyForConnectingLocalSocketToRemoteEndpoint>(new Download(state));
}

}  // namespace HalvornSDK
