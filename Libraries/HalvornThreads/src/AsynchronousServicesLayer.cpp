/*
 * Runs handlers on an io_context, either on a thread that Start creates or inside the owner's Poll
 * calls. The context is the provider's if there is one, else the layer's own. Start and Stop may
 * be repeated in turn; they change plain members without a lock, so they belong on one thread.
 */
#include "AsynchronousServicesLayer.h"

#include <boost/asio/post.hpp>
#include <stdexcept>

namespace HalvornAsynchronous {

boost::shared_ptr<AsynchronousServicesLayer> AsynchronousServicesLayer::FactoryFunction_GetAsynchronousServicesLayer(
    THREADING_TYPE type, Interface_ProviderOfUniqueIOServiceInstance* provider) {
  if (type != THREADING_TYPE_OWN_THREAD && type != THREADING_TYPE_POLLED)
    throw std::invalid_argument("unsupported threading type");
  return boost::shared_ptr<AsynchronousServicesLayer>(new AsynchronousServicesLayer(type, provider));
}

AsynchronousServicesLayer::AsynchronousServicesLayer(THREADING_TYPE type,
                                                     Interface_ProviderOfUniqueIOServiceInstance* provider)
    : m_type(type) {
  // A provider's context is only borrowed and must outlive the layer.
  if (provider) {
    m_context = &provider->GetIOService();
  } else {
    m_ownContext = std::make_unique<boost::asio::io_context>();
    m_context = m_ownContext.get();
  }
}

AsynchronousServicesLayer::~AsynchronousServicesLayer() { Stop(); }

void AsynchronousServicesLayer::Start() {
  // A second Start would assign over a running std::thread, which ends the program.
  if (m_running) return;
  m_running = true;
  // After an earlier Stop the context stays stopped, and run would return at once.
  m_context->restart();
  // Keeps run from returning while no handler is queued.
  m_work = std::make_unique<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>>(
      m_context->get_executor());
  if (m_type == THREADING_TYPE_OWN_THREAD) m_thread = std::thread([ctx = m_context] { ctx->run(); });
}

void AsynchronousServicesLayer::Stop() {
  if (!m_running) return;
  m_running = false;
  m_work.reset();
  m_context->stop();
  // Waits for the running handler. A handler on the layer's own thread must therefore not call
  // Stop, or the thread would join itself.
  if (m_thread.joinable()) m_thread.join();
}

boost::asio::io_context& AsynchronousServicesLayer::GetIOService() { return *m_context; }

std::size_t AsynchronousServicesLayer::Poll() {
  if (m_type != THREADING_TYPE_POLLED) return 0;
  // A polled layer that was never started still runs what is posted to it.
  if (m_context->stopped()) m_context->restart();
  // Runs what is ready without waiting for more.
  return m_context->poll();
}

// Queues the handler even when called from the context's own thread; it never runs inside this
// call.
void AsynchronousServicesLayer::Post(std::function<void()> handler) { boost::asio::post(*m_context, std::move(handler)); }

}  // namespace HalvornAsynchronous
