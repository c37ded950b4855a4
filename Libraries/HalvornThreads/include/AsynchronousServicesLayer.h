#pragma once
// Asynchronous-services layers: an io_context that either runs on a thread of
// its own or is polled by its owner (on the GUI thread).
#include <boost/asio/io_context.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/shared_ptr.hpp>
#include <functional>
#include <memory>
#include <thread>

namespace HalvornAsynchronous {

enum THREADING_TYPE {
  THREADING_TYPE_OWN_THREAD = 0,  // handlers run on the layer's own thread
  THREADING_TYPE_POLLED = 3,      // handlers run inside the owner's Poll calls
};

class Interface_ProviderOfUniqueIOServiceInstance {
 public:
  virtual ~Interface_ProviderOfUniqueIOServiceInstance() = default;
  virtual boost::asio::io_context& GetIOService() = 0;
};

class AsynchronousServicesLayer {
 public:
  // Throws std::invalid_argument for a threading type this library does not offer.
  static boost::shared_ptr<AsynchronousServicesLayer> FactoryFunction_GetAsynchronousServicesLayer(
      THREADING_TYPE type, Interface_ProviderOfUniqueIOServiceInstance* provider);

  virtual ~AsynchronousServicesLayer();
  virtual void Start();
  // Finishes the handler that runs, drops queued ones and joins the thread.
  virtual void Stop();
  virtual boost::asio::io_context& GetIOService();
  // Runs the handlers that are ready; returns how many ran. Only a polled layer polls.
  virtual std::size_t Poll();

  void Post(std::function<void()> handler);
  THREADING_TYPE GetThreadingType() const { return m_type; }
  bool IsRunning() const { return m_running; }

  AsynchronousServicesLayer(const AsynchronousServicesLayer&) = delete;
  AsynchronousServicesLayer& operator=(const AsynchronousServicesLayer&) = delete;

 private:
  AsynchronousServicesLayer(THREADING_TYPE type, Interface_ProviderOfUniqueIOServiceInstance* provider);

  THREADING_TYPE m_type;
  std::unique_ptr<boost::asio::io_context> m_ownContext;
  boost::asio::io_context* m_context;
  std::unique_ptr<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> m_work;
  std::thread m_thread;
  bool m_running = false;
};

}  // namespace HalvornAsynchronous
