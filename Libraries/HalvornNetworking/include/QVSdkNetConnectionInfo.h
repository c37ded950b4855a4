#pragma once
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <functional>
#include <string>

namespace HalvornSDK {

// A download in progress; the owner keeps it while it runs. Stop gives the
// download up: its callback is never called after Stop returns.
class Interface_StrategyForConnectingLocalSocketToRemoteEndpoint {
 public:
  virtual ~Interface_StrategyForConnectingLocalSocketToRemoteEndpoint() = default;
  virtual void Stop() = 0;
};

class QVSdkNetConnectionInfo {
 public:
  // (success, message, downloaded text)
  using DownloadCallback = boost::function<void(bool, const std::string&, const std::string&)>;
  // Hands a completion to the thread that must run it (the GUI thread).
  using Dispatcher = std::function<void(std::function<void()>)>;

  // How completions reach the thread that must run them. Without a
  // dispatcher, completions run on the download's own thread.
  static void SetCompletionDispatcher(Dispatcher dispatcher);
  // The CA bundle that downloads started afterwards verify TLS against;
  // empty: the system store.
  static void SetTlsCaFile(const std::string& path);

  // Fetches host + path (host: a name, or scheme://host:port; https when no
  // scheme is given) on a worker thread and calls back once through the
  // dispatcher. connectTimeoutMs bounds the connection, totalTimeoutMs the
  // whole transfer; attempts is how often a failed transfer is tried.
  static boost::shared_ptr<Interface_StrategyForConnectingLocalSocketToRemoteEndpoint> AsyncSimpleFileDownload(
      const std::string& host, const std::string& path, DownloadCallback callback, unsigned connectTimeoutMs,
      unsigned totalTimeoutMs, unsigned attempts);
};

}  // namespace HalvornSDK
