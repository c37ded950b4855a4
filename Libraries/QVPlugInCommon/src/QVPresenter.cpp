#include "QVPresenter.h"

#include <QCoreApplication>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

namespace QuorvelSDK {

// The presenter's own window: black, with the regions outlined and named.
class QVPresenter::Window : public wxDialog {
 public:
  explicit Window(QVPresenter& presenter)
      : wxDialog(nullptr, wxID_ANY, "Quorvel", wxDefaultPosition, wxDefaultSize,
                 wxSTAY_ON_TOP | wxBORDER_NONE | wxDIALOG_NO_PARENT, "QVPresenterWindow"),
        m_presenter(presenter),
        // Key presses reach a top-level window through a child that can take the focus.
        m_canvas(new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "QVPresenterCanvas")),
        m_poll(this) {
    m_canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_canvas->Bind(wxEVT_PAINT, &Window::OnPaint, this);
    Bind(wxEVT_CHAR_HOOK, &Window::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
      // Closing stands for Escape: the owner ends the presentation.
      if (event.CanVeto()) event.Veto();
      m_presenter.m_escapePressed = true;
      EndIfModal();
    });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (QCoreApplication::instance()) QCoreApplication::processEvents();
      if (m_presenter.m_escapePressed || !IsShown()) EndIfModal();
    });
  }

  void RunModally() {
    m_poll.Start(10);
    ShowModal();
    m_poll.Stop();
  }

 private:
  void EndIfModal() {
    if (IsModal()) EndModal(wxID_CANCEL);
  }

  void OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
      m_presenter.m_escapePressed = true;
      EndIfModal();
    } else {
      event.Skip();
    }
  }

  void OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(m_canvas);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(*wxGREEN, 2));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetTextForeground(*wxGREEN);
    for (const NamedRect& region : m_presenter.m_regions) {
      dc.DrawRectangle(region.rect);
      if (m_presenter.m_labelled) dc.DrawText(region.name, region.rect.GetTopLeft() + wxPoint(4, 4));
    }
  }

  QVPresenter& m_presenter;
  wxWindow* m_canvas;
  wxTimer m_poll;

 public:
  void Redraw() { m_canvas->Refresh(); }
  void TakeFocus() { m_canvas->SetFocus(); }
};

QVPresenter::QVPresenter() = default;

bool QVPresenter::IsVisible() const { return m_runsOnScreen > 0 || (m_window && m_window->IsShown()); }

wxRect QVPresenter::GetDisplayRect() const {
  if (wxDisplay::GetCount() == 0) return wxRect(0, 0, 1024, 768);
  return wxDisplay(0u).GetGeometry();
}

void QVPresenter::Start(bool fullScreen, bool clear) {
  if (clear) m_regions.clear();
  m_escapePressed = false;
  if (!m_window) m_window = new Window(*this);
  m_window->SetSize(GetDisplayRect());
  if (fullScreen)
    m_window->ShowFullScreen(true);
  else
    m_window->Show();
  m_window->Raise();
  auto* window = static_cast<Window*>(m_window.get());
  window->TakeFocus();
  window->Redraw();
}

std::vector<std::shared_ptr<const QVPresentedItem>> QVPresenter::AddLabeledRects(const std::vector<NamedRect>& regions,
                                                                               bool labelled) {
  m_labelled = labelled;
  std::vector<std::shared_ptr<const QVPresentedItem>> items;
  for (const NamedRect& region : regions) {
    m_regions.push_back(region);
    items.push_back(std::make_shared<const QVPresentedItem>(region));
  }
  if (m_window) static_cast<Window*>(m_window.get())->Redraw();
  return items;
}

std::vector<NamedRect> QVPresenter::GetShownRegions() const {
  return m_window && m_window->IsShown() ? m_regions : std::vector<NamedRect>();
}

void QVPresenter::WaitForEscapeOrClose() {
  if (!m_window || !m_window->IsShown() || m_escapePressed) return;
  static_cast<Window*>(m_window.get())->RunModally();
}

void QVPresenter::Terminate() {
  m_regions.clear();
  m_escapePressed = false;
  if (!m_window) return;
  if (m_window->IsFullScreen()) m_window->ShowFullScreen(false);
  m_window->Hide();
}

QVPresenter* GetPresenter() {
  // Qt starts when the presenter is first needed, not with the program.
  InitQt();
  static QVPresenter presenter;
  return &presenter;
}

void ProcessQtEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
  if (!wxTheApp) return;
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  // Outside any loop (before the main one runs) a loop of our own serves.
  std::unique_ptr<wxEventLoopBase> own;
  std::unique_ptr<wxEventLoopActivator> activation;
  if (!loop) {
    own.reset(wxTheApp->GetTraits()->CreateEventLoop());
    activation = std::make_unique<wxEventLoopActivator>(own.get());
    loop = own.get();
  }
  loop->DispatchTimeout(10);
  while (loop->Pending()) loop->Dispatch();
  wxTheApp->ProcessPendingEvents();
}

namespace {
int g_argc = 1;
char g_arg0[] = "ambrix";
char* g_argv[] = {g_arg0, nullptr};
}  // namespace

void InitQt() {
  if (QCoreApplication::instance()) return;
  // wxWidgets owns the display and draws everything; Qt serves the model's
  // files, strings and events, so its core is all that starts (its GUI
  // library is never loaded). Qt lives as long as the process: destroying it
  // during static destruction would run after parts of Qt are gone.
  new QCoreApplication(g_argc, g_argv);
}

bool IsQtInitialised() { return QCoreApplication::instance() != nullptr; }

}  // namespace QuorvelSDK
