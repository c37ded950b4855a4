/*
 * Starts and stops the application's services layer with wxWidgets and polls a second one for the
 * document manager. That second layer is polled by a repeating timer and by each event passing
 * through ProcessEvent; m_pollingOn gates both.
 */
#include "AppMain/wxAppASIO.h"

namespace Halvorn {

using HalvornAsynchronous::AsynchronousServicesLayer;

wxAppASIO::~wxAppASIO() = default;

bool wxAppASIO::OnInit() {
  m_layer = AsynchronousServicesLayer::FactoryFunction_GetAsynchronousServicesLayer(
      HalvornAsynchronous::THREADING_TYPE_OWN_THREAD, nullptr);
  m_layer->Start();
  // wxWidgets' own initialisation parses the command line.
  return wxApp::OnInit();
}

int wxAppASIO::OnExit() {
  if (m_layer) m_layer->Stop();
  return wxApp::OnExit();
}

std::size_t wxAppASIO::PollAsynchronousServices() { return m_layer ? m_layer->Poll() : 0; }

wxBEGIN_EVENT_TABLE(wxDocManagerASIO, wxDocManager)
  EVT_TIMER(wxDocManagerASIO::ID_POLL_TIMER, wxDocManagerASIO::OnPollTimer)
wxEND_EVENT_TABLE()

wxDocManagerASIO::wxDocManagerASIO(long flags, bool initialize, unsigned pollMs)
    : DocManagerOutsideHistory(flags, initialize),
      m_layer(AsynchronousServicesLayer::FactoryFunction_GetAsynchronousServicesLayer(
          HalvornAsynchronous::THREADING_TYPE_POLLED, nullptr)),
      m_pollMs(static_cast<int>(pollMs)) {
  // With pollMs 0 there is no timer, and polling depends on events alone.
  if (m_pollMs != 0) {
    m_timer = new wxTimer(this, ID_POLL_TIMER);
    m_timer->Start(m_pollMs, wxTIMER_CONTINUOUS);
  }
}

wxDocManagerASIO::~wxDocManagerASIO() {
  // The timer goes first, so no tick can reach a released layer.
  delete m_timer;
  m_layer.reset();
}

void wxDocManagerASIO::Poll() {
  if (m_pollingOn) m_layer->Poll();
}

void wxDocManagerASIO::OnPollTimer(wxTimerEvent& event) {
  if (event.GetId() == ID_POLL_TIMER) Poll();
  event.Skip();
}

bool wxDocManagerASIO::ProcessEvent(wxEvent& event) {
  Poll();
  return wxEvtHandler::ProcessEvent(event);
}

// Switching off also silences the polls from ProcessEvent, since Poll tests the flag; without a
// timer the flag is all that changes.
void wxDocManagerASIO::EnablePolling(bool on) {
  m_pollingOn = on;
  if (!m_timer) return;
  if (on)
    m_timer->Start(m_pollMs, wxTIMER_CONTINUOUS);
  else
    m_timer->Stop();
}

}  // namespace Halvorn
