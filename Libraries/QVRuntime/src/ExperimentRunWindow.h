#pragma once
#include "QVEventPlugIns.h"
#include "RunSequence.h"
#include "ScreenClock.h"

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>

class wxStaticText;
class wxGenericStaticBitmap;

namespace Quorvel {

// The full-screen window that presents a run's events one after the other,
// each until its time limit or a key press; Escape, or a request to close
// the window, cancels the run. An event's onset is the moment its stimulus
// has reached the screen; a key pressed before it answers nothing.
class ExperimentRunWindow : public wxFrame {
 public:
  // Called after each event that ran to its end; may throw to stop the run.
  using EventDone = std::function<void(const RunStep&, const EventOutcome&)>;

  enum class Ending { Completed, Canceled, Failed };
  struct Result {
    Ending ending = Ending::Completed;
    wxString failure;  // the message of what stopped a failed run
  };

  // Presents the steps in a nested event loop with every other window
  // disabled, and returns when the run ended.
  static Result Present(const std::vector<RunStep>& steps, const QVKeyboardInputPlugIn& keyboard, EventDone eventDone);

 private:
  ExperimentRunWindow(const std::vector<RunStep>& steps, const QVKeyboardInputPlugIn& keyboard, EventDone eventDone);

  void ShowStep();
  // After a frame the toolkit has handed to the display: once it held the
  // step's stimulus drawn on the viewable window, that is the onset, and
  // the time limit runs from it.
  void OnFramePainted();
  void EndStep(const EventOutcome& outcome);
  void Finish(Ending ending, const wxString& failure = wxString());
  void ExitLoopWhenItIsTheActiveOne();
  void PlaceStimulus();

  void TakeKeyboardFocus();
  void ReclaimFocusFromOwnWindows();

  void OnCharHook(wxKeyEvent& event);
  void OnTimeLimit(wxTimerEvent& event);
  void OnStimulusPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnActivate(wxActivateEvent& event);
  void OnCloseRequest(wxCloseEvent& event);

  const std::vector<RunStep>& m_steps;
  const QVKeyboardInputPlugIn& m_keyboard;
  EventDone m_eventDone;
  std::size_t m_current = 0;
  ScreenClock m_clock;
  bool m_stimulusDrawn = false;
  bool m_onsetTaken = false;
  std::uint32_t m_onset = 0;  // on the screen clock, as key presses are stamped
  bool m_finished = false;
  Result m_result;
  wxGUIEventLoop* m_loop = nullptr;
  wxTimer m_timeLimit;
  wxWindow* m_stage;  // holds the stimulus and the keyboard focus
  wxStaticText* m_text;
  wxGenericStaticBitmap* m_picture;
};

}  // namespace Quorvel
