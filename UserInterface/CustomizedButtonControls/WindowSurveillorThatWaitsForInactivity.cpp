/*
 * Calls a callback once after keyboard and mouse-button input on a target has fallen silent. Input
 * sets two flags: timer ticks clear the first, while the second stays set until the callback has
 * run. A tick that finds the first clear and the second set fires the callback, so it does not
 * repeat until there is new input.
 */
#include "UserInterface/CustomizedButtonControls/WindowSurveillorThatWaitsForInactivity.h"

#include <chrono>

namespace Halvorn {

wxBEGIN_EVENT_TABLE(WindowSurveillorThatWaitsForInactivity, wxEvtHandler)
  EVT_TIMER(WindowSurveillorThatWaitsForInactivity::kTimerId, WindowSurveillorThatWaitsForInactivity::OnTimer)
wxEND_EVENT_TABLE()

WindowSurveillorThatWaitsForInactivity::WindowSurveillorThatWaitsForInactivity(wxEvtHandler* target,
                                                                               int thresholdMilliseconds,
                                                                               boost::function<void()> callback)
    : m_callback(std::move(callback)), m_timer(new wxTimer(this, kTimerId)), m_threshold(thresholdMilliseconds) {
  // Mouse movement and the wheel are not bound, so they do not count as activity.
  for (const wxEventType type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP, wxEVT_CHAR})
    target->Bind(type, &WindowSurveillorThatWaitsForInactivity::OnActivity, this);
  for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN,
                                 wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                                 wxEVT_RIGHT_DCLICK})
    target->Bind(type, &WindowSurveillorThatWaitsForInactivity::OnActivity, this);
}

WindowSurveillorThatWaitsForInactivity::~WindowSurveillorThatWaitsForInactivity() { delete m_timer; }

void WindowSurveillorThatWaitsForInactivity::Start() {
  if (m_timer->IsRunning()) return;
  m_timer->Start(m_threshold, wxTIMER_CONTINUOUS);
  m_activitySeen = false;
}

void WindowSurveillorThatWaitsForInactivity::Stop() {
  m_timer->Stop();
  m_activitySeen = false;
}

void WindowSurveillorThatWaitsForInactivity::SetWatching(bool watching) {
  if (watching)
    Start();
  else
    Stop();
}

void WindowSurveillorThatWaitsForInactivity::OnActivity(wxEvent& event) {
  // Skipped so that the target still handles its own input.
  event.Skip();
  m_activitySeen = true;
  m_armed = true;
}

void WindowSurveillorThatWaitsForInactivity::OnTimer(wxTimerEvent& event) {
  if (!m_timer->IsRunning() || event.GetId() != kTimerId || m_stoppedForGood) return;
  // With a threshold of 1000 ms, a key pressed 300 ms after Start is cleared by the tick at 1000
  // and the callback runs at 2000, so the silence lasts between one and two thresholds.
  if (!m_activitySeen && m_armed) {
    // A steady clock: a change of the wall clock must not stop the watcher.
    const auto started = std::chrono::steady_clock::now();
    m_callback();
    m_armed = false;
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
    // A callback slower than the threshold ends the calls for good: 600 ms against 500 sets the
    // flag, and neither Start nor Stop clears it.
    if (elapsed.count() > m_threshold) m_stoppedForGood = true;
  }
  m_activitySeen = false;
}

}  // namespace Halvorn
