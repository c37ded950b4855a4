#pragma once
// Calls a function once the user has stopped typing and clicking in a window
// for a whole timer period; then waits for new activity before it can fire
// again. A callback slower than the threshold stops it for good.
#include <wx/event.h>
#include <wx/timer.h>

#include <boost/function.hpp>

namespace Halvorn {

class WindowSurveillorThatWaitsForInactivity : public wxEvtHandler {
 public:
  static constexpr int kTimerId = 7558;

  WindowSurveillorThatWaitsForInactivity(wxEvtHandler* target, int thresholdMilliseconds,
                                         boost::function<void()> callback);
  ~WindowSurveillorThatWaitsForInactivity() override;

  void Start();
  void Stop();
  void SetWatching(bool watching);

  bool IsStoppedForGood() const { return m_stoppedForGood; }

 private:
  void OnActivity(wxEvent& event);
  void OnTimer(wxTimerEvent& event);

  boost::function<void()> m_callback;
  wxTimer* m_timer;
  int m_threshold;
  bool m_activitySeen = false;
  bool m_stoppedForGood = false;
  bool m_armed = true;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Halvorn
