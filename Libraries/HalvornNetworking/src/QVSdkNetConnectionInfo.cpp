/*
 * Fetches a text over HTTP on a detached thread and hands the result to the callback, through the
 * dispatcher when one is set. The returned Download and the thread share one DownloadState, and
 * its flag is how the caller stops the work. The CA file is copied when a download starts but the
 * dispatcher is looked up when it ends, both under g_settingsMutex.
 */
#include "QVSdkNetConnectionInfo.h"

#include "CurlTransfer.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace HalvornSDK {
namespace {

// The application's settings of every download, guarded by one lock.
std::mutex g_settingsMutex;
QVSdkNetConnectionInfo::Dispatcher g_dispatcher;
std::string g_tlsCaFile;

// Owned jointly by the caller's handle, the thread and the completion, so it lasts until the last
// of them is gone. The flag is atomic because they run on different threads.
struct DownloadState {
  std::atomic<bool> stopped{false};
};

class Download : public Interface_StrategyForConnectingLocalSocketToRemoteEndpoint {
 public:
  explicit Download(std::shared_ptr<DownloadState> state) : m_state(std::move(state)) {}
  // Letting go of the last pointer stops the download, so a caller that wants its callback must
  // keep the pointer until then.
  ~Download() override { Stop(); }
  void Stop() override { m_state->stopped = true; }

 private:
  std::shared_ptr<DownloadState> m_state;
};

// libcurl asks this during the transfer and aborts it on a nonzero answer, so Stop also ends a
// transfer that is under way.
int AbortWhenStopped(void* state, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<DownloadState*>(state)->stopped ? 1 : 0;
}

std::string JoinUrl(const std::string& host, const std::string& path) {
  // No slash is put between the two parts; the path must bring its own.
  const bool hasScheme = host.find("://") != std::string::npos;
  return (hasScheme ? host : "https://" + host) + path;
}

// One attempt: true with the body on a 2xx reply.
bool Fetch(const std::string& url, DownloadState& state, const TransferOptions& options, std::string& body,
           std::string& message) {
  const CurlEasy handle(curl_easy_init());
  if (!handle) {
    message = "cannot create a transfer";
    return false;
  }
  CURL* curl = handle.get();
  // A failed earlier attempt may have left part of a reply here.
  body.clear();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendToReplyBuffer);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  // The progress function is called only while this option is off.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopped);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
  ApplyTransferOptions(curl, options);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (code != CURLE_OK) {
    message = curl_easy_strerror(code);
    return false;
  }
  // Redirects are not followed, as no option asks for it, so a 301 fails here just as a 404 does.
  if (status < 200 || status >= 300) {
    message = "HTTP status " + std::to_string(status);
    return false;
  }
  message.clear();
  return true;
}

}  // namespace

void QVSdkNetConnectionInfo::SetCompletionDispatcher(Dispatcher dispatcher) {
  std::lock_guard<std::mutex> lock(g_settingsMutex);
  g_dispatcher = std::move(dispatcher);
}

void QVSdkNetConnectionInfo::SetTlsCaFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_settingsMutex);
  g_tlsCaFile = path;
}

boost::shared_ptr<Interface_StrategyForConnectingLocalSocketToRemoteEndpoint> QVSdkNetConnectionInfo::AsyncSimpleFileDownload(
    const std::string& host, const std::string& path, DownloadCallback callback, unsigned connectTimeoutMs,
    unsigned totalTimeoutMs, unsigned attempts) {
  auto state = std::make_shared<DownloadState>();
  const std::string url = JoinUrl(host, path);
  TransferOptions options;
  options.connectTimeoutMs = static_cast<long>(connectTimeoutMs);
  options.totalTimeoutMs = static_cast<long>(totalTimeoutMs);
  {
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    options.tlsCaFile = g_tlsCaFile;
  }
  std::thread([state, url, callback, options, attempts] {
    std::string body, message;
    bool ok = false;
    {
      // The inner block ends this use before the completion runs, so the callback is not covered
      // by it.
      const CurlLibraryUse library;
      // Zero attempts count as one. A bad HTTP status is tried again like a network failure, at
      // once and without a pause.
      for (unsigned i = 0; i < std::max(1u, attempts) && !ok && !state->stopped; ++i)
        ok = Fetch(url, *state, options, body, message);
    }
    if (state->stopped) return;
    auto complete = [state, callback, ok, message, body] {
      // Asked again here because a dispatcher may run the completion much later, after the caller
      // has called Stop.
      if (!state->stopped && callback) callback(ok, message, body);
    };
    Dispatcher dispatcher;
    {
      // The dispatcher is copied and called outside the lock: a callback run directly may start
      // another download, which takes the same lock and would otherwise wait for itself.
      std::lock_guard<std::mutex> lock(g_settingsMutex);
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
