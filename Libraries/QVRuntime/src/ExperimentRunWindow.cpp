#include "ExperimentRunWindow.h"

#include "QVException.h"

#include <wx/display.h>
#include <wx/generic/statbmpg.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

namespace Quorvel {

namespace {
constexpr int kTimeLimitTimerId = wxID_HIGHEST + 1;

// The window's whole client area. Keys reach a GTK window only through a
// widget that can hold the focus, which the stimulus controls cannot; the
// stage takes it, and lets Tab and the arrows through as keys.
class RunStage : public wxWindow {
 public:
  explicit RunStage(wxWindow* parent)
      : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_NONE, "RunStage") {
    SetBackgroundColour(*wxBLACK);
  }
  bool AcceptsFocus() const override { return true; }
  bool AcceptsFocusFromKeyboard() const override { return true; }
};

}  // namespace

ExperimentRunWindow::Result ExperimentRunWindow::Present(const std::vector<RunStep>& steps,
                                                         const QVKeyboardInputPlugIn& keyboard, EventDone eventDone) {
  auto* window = new ExperimentRunWindow(steps, keyboard, std::move(eventDone));
  Result result;
  {
    wxWindowDisabler othersDisabled(window);
    window->ShowFullScreen(true);
    window->m_clock.WatchFrames(*window, [window] { window->OnFramePainted(); });
    window->Raise();
    window->TakeKeyboardFocus();
    wxGUIEventLoop loop;
    window->m_loop = &loop;
    window->ShowStep();
    loop.Run();
    result = window->m_result;
    window->m_loop = nullptr;
    window->Hide();
  }
  window->Destroy();
  return result;
}

ExperimentRunWindow::ExperimentRunWindow(const std::vector<RunStep>& steps, const QVKeyboardInputPlugIn& keyboard,
                                         EventDone eventDone)
    : wxFrame(nullptr, wxID_ANY, _("Experiment Run"), wxDefaultPosition, wxDefaultSize,
              wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP | wxBORDER_NONE, "QVRunWindow"),
      m_steps(steps),
      m_keyboard(keyboard),
      m_eventDone(std::move(eventDone)),
      m_timeLimit(this, kTimeLimitTimerId) {
  SetBackgroundColour(*wxBLACK);
  const int display = wxDisplay::GetFromPoint(wxGetMousePosition());
  SetSize(wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetGeometry());

  m_stage = new RunStage(this);
  m_text = new wxStaticText(m_stage, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL,
                            "RunText");
  m_text->SetForegroundColour(*wxWHITE);
  m_text->SetBackgroundColour(*wxBLACK);
  m_text->SetFont(wxFontInfo(32).Family(wxFONTFAMILY_SWISS));
  m_picture = new wxGenericStaticBitmap(m_stage, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxDefaultSize, 0, "RunPicture");
  m_text->Hide();
  m_picture->Hide();
  m_stage->Bind(wxEVT_PAINT, &ExperimentRunWindow::OnStimulusPaint, this);
  m_picture->Bind(wxEVT_PAINT, &ExperimentRunWindow::OnStimulusPaint, this);

  Bind(wxEVT_CHAR_HOOK, &ExperimentRunWindow::OnCharHook, this);
  Bind(wxEVT_TIMER, &ExperimentRunWindow::OnTimeLimit, this, kTimeLimitTimerId);
  Bind(wxEVT_SIZE, &ExperimentRunWindow::OnSize, this);
  Bind(wxEVT_ACTIVATE, &ExperimentRunWindow::OnActivate, this);
  Bind(wxEVT_CLOSE_WINDOW, &ExperimentRunWindow::OnCloseRequest, this);
}

void ExperimentRunWindow::TakeKeyboardFocus() { m_stage->SetFocus(); }

void ExperimentRunWindow::ShowStep() {
  const RunStep& step = m_steps[m_current];
  m_text->SetLabel(step.content.text);
  m_text->Show(!step.content.text.empty());
  m_picture->SetBitmap(wxNullBitmap);
  m_picture->Show(step.content.picture.IsOk());
  m_onsetTaken = false;
  m_stimulusDrawn = false;
  PlaceStimulus();
  Refresh();
}

void ExperimentRunWindow::OnStimulusPaint(wxPaintEvent& event) {
  event.Skip();
  if (m_finished || m_onsetTaken) return;
  // What is drawn before the window is viewable never reaches the screen; a
  // window manager maps it in its own time, and it is drawn again then.
  if (!m_clock.IsOnScreen(*this)) return;
  m_stimulusDrawn = true;
  // The frame's end stamps the onset as soon as the drawing has gone out; a
  // drawing outside the toolkit's frame cycle has no such end, and the next
  // turn of the loop, after it has gone out, does it instead.
  CallAfter(&ExperimentRunWindow::OnFramePainted);
}

void ExperimentRunWindow::OnFramePainted() {
  if (m_finished || m_onsetTaken || !m_stimulusDrawn) return;
  m_onset = m_clock.ReadTime();
  m_onsetTaken = true;
  const RunStep& step = m_steps[m_current];
  if (step.event->timeLimitMs >= 0) m_timeLimit.StartOnce(std::max(1, step.event->timeLimitMs));
}

void ExperimentRunWindow::PlaceStimulus() {
  m_stage->SetSize(GetClientSize());
  const wxSize area = m_stage->GetClientSize();
  const RunStep& step = m_steps[m_current];
  if (m_text->IsShown()) {
    m_text->SetLabel(step.content.text);
    m_text->Wrap(std::max(1, area.x * 9 / 10));
    const wxSize size = m_text->GetBestSize();
    m_text->SetSize((area.x - size.x) / 2, (area.y - size.y) / 2, size.x, size.y);
  }
  if (m_picture->IsShown()) {
    // Fitted within the screen, never enlarged.
    wxImage picture = step.content.picture;
    const double scale = std::min({1.0, static_cast<double>(area.x) / picture.GetWidth(),
                                   static_cast<double>(area.y) / picture.GetHeight()});
    if (scale < 1.0)
      picture.Rescale(std::max(1, static_cast<int>(picture.GetWidth() * scale)),
                      std::max(1, static_cast<int>(picture.GetHeight() * scale)), wxIMAGE_QUALITY_HIGH);
    m_picture->SetBitmap(wxBitmap(picture));
    m_picture->SetSize((area.x - picture.GetWidth()) / 2, (area.y - picture.GetHeight()) / 2, picture.GetWidth(),
                       picture.GetHeight());
  }
}

void ExperimentRunWindow::EndStep(const EventOutcome& outcome) {
  m_timeLimit.Stop();
  try {
    m_eventDone(m_steps[m_current], outcome);
  } catch (const QuorvelSDK::QVException& error) {
    Finish(Ending::Failed, error.GetMessage());
    return;
  }
  if (++m_current == m_steps.size()) {
    Finish(Ending::Completed);
    return;
  }
  ShowStep();
}

void ExperimentRunWindow::Finish(Ending ending, const wxString& failure) {
  m_timeLimit.Stop();
  m_finished = true;
  m_result = Result{ending, failure};
  ExitLoopWhenItIsTheActiveOne();
}

void ExperimentRunWindow::ExitLoopWhenItIsTheActiveOne() {
  if (!m_loop) return;
  // Leaving from inside another nested loop would end that one instead.
  if (wxEventLoopBase::GetActive() == m_loop)
    m_loop->Exit();
  else
    CallAfter(&ExperimentRunWindow::ExitLoopWhenItIsTheActiveOne);
}

void ExperimentRunWindow::OnCharHook(wxKeyEvent& event) {
  if (m_finished) return;
  const int keyCode = event.GetKeyCode();
  if (keyCode == WXK_ESCAPE) {
    Finish(Ending::Canceled);
    return;
  }
  if (!QVKeyboardInputPlugIn::IsResponseKey(keyCode)) return;
  // Keys typed while nothing, or the previous event, was on the screen wait
  // in the display's queue while the program is busy; their time tells them
  // apart from an answer to this stimulus.
  const auto pressed = static_cast<std::uint32_t>(event.GetTimestamp());
  if (!m_onsetTaken || IsEarlierOnScreenClock(pressed, m_onset)) return;
  EventOutcome outcome;
  outcome.byKey = true;
  outcome.response = m_keyboard.Record(keyCode, event.GetUnicodeKey(), m_onset, pressed);
  EndStep(outcome);
}

void ExperimentRunWindow::OnTimeLimit(wxTimerEvent&) {
  if (m_finished) return;
  EndStep(EventOutcome{});
}

void ExperimentRunWindow::OnCloseRequest(wxCloseEvent& event) {
  // The window must outlive the loop that Present runs for it: a close (the
  // window manager's, Alt+F4) ends the run as Escape does, and Present takes
  // the window down.
  if (event.CanVeto()) event.Veto();
  if (!m_finished) Finish(Ending::Canceled);
}

void ExperimentRunWindow::OnActivate(wxActivateEvent& event) {
  event.Skip();
  if (m_finished) return;
  if (event.GetActive())
    TakeKeyboardFocus();
  else
    CallAfter(&ExperimentRunWindow::ReclaimFocusFromOwnWindows);
}

void ExperimentRunWindow::ReclaimFocusFromOwnWindows() {
  // The program's other windows are disabled during a run and take no
  // answers; a window manager may still hand them the focus (one that maps
  // late, for instance). Another program's window keeps it.
  if (m_finished) return;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* other = wxDynamicCast(window, wxTopLevelWindow);
    if (other && other != this && other->IsActive()) {
      Raise();
      TakeKeyboardFocus();
      return;
    }
  }
}

void ExperimentRunWindow::OnSize(wxSizeEvent& event) {
  if (!m_finished) PlaceStimulus();
  event.Skip();
}

}  // namespace Quorvel
