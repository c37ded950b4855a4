/*
 * Shows a borderless picture at start-up and writes one line of text on it at a time.
 * CreateSplashScreen loads the picture, gives the window to its owner, waits for the first paint
 * and then draws the first text. Later texts go through ShowProgressMessage, which draws on a copy
 * of the window's bitmap and sets that copy back. The window closes when the last shared pointer
 * to the owner goes, so a caller holds that pointer as long as it uses the window.
 */
#include "AppMain/SplashScreen.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "QVResourceHelper.h"

namespace Quorvel {

// wxImage needs its PNG handler registered before this runs. A missing or unreadable picture gives
// an invalid bitmap.
wxBitmap LoadSplashBitmap() {
  const wxString path = QVResourceHelper::FindPath_SharedSupport_OrWin32Substitute("Quorvel 6 splash screen.png");
  if (path.empty()) return wxBitmap();
  wxImage image;
  if (!image.LoadFile(path, wxBITMAP_TYPE_ANY)) return wxBitmap();
  return wxBitmap(image);
}

// The returned pointer is not null even when there is no window (show is false or the picture
// failed to load): test GetWindow instead.
boost::shared_ptr<RAII_SplashScreenHelper> CreateSplashScreen(bool show, const wxString& firstText) {
  auto owner = boost::shared_ptr<RAII_SplashScreenHelper>(new RAII_SplashScreenHelper);
  if (!show) return owner;
  const wxBitmap bitmap = LoadSplashBitmap();
  if (!bitmap.IsOk()) return owner;
  auto* window = new QVSplashScreen(bitmap, 10, 35);
  owner->SetWindow(window);
  window->WaitUntilOnScreen();
  window->ShowProgressMessage(firstText);
  return owner;
}

QVSplashScreen::QVSplashScreen(const wxBitmap& bitmap, int fontSize, int bandHeight)
    : wxSplashScreen(bitmap, wxSPLASH_CENTRE_ON_SCREEN, 0, nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxSIMPLE_BORDER),
      m_font(fontSize, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxString(),
             wxFONTENCODING_DEFAULT),
      m_bandHeight(bandHeight) {}

QVSplashScreen::~QVSplashScreen() = default;

// wxSplashScreen closes itself from this filter; Event_Skip lets the event go on to its usual
// handlers.
int QVSplashScreen::FilterEvent(wxEvent&) { return Event_Skip; }

void QVSplashScreen::WaitUntilOnScreen() {
  // GTK maps a shown window, and paints it, only from the event loop, which
  // start-up gives no turn until the plug-ins are loaded: until then no text
  // would be seen. Only the display's own events are taken here; input,
  // timers, sockets and idle work wait for the loop.
  bool painted = false;
  wxWindow* picture = GetSplashWindow();
  const auto onPaint = [&painted](wxPaintEvent& event) {
    painted = true;
    // Without Skip the window's own paint handler would not run and the picture would stay
    // undrawn.
    event.Skip();
  };
  picture->Bind(wxEVT_PAINT, onPaint);
  // A window manager that never maps it does not hold the start up.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  std::unique_ptr<wxEventLoopBase> startUpLoop;
  if (!loop) {
    startUpLoop.reset(wxTheApp->GetTraits()->CreateEventLoop());
    loop = startUpLoop.get();
  }
  while (!painted && std::chrono::steady_clock::now() < deadline) {
    loop->YieldFor(wxEVT_CATEGORY_UI);
    if (!painted) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // wxWidgets matches a functor by its address, so this must be the same object that was bound.
  // Left bound, it would write to `painted` after this call has returned.
  picture->Unbind(wxEVT_PAINT, onPaint);
}

// Centres the text in the band: picture 300, band 35 and text 15 give y = 300 - 35 + 10 = 275. A
// text taller than the band starts at the band's top.
wxPoint QVSplashScreen::TextPosition(int pictureHeight, int bandHeight, int textHeight) {
  return wxPoint(5, pictureHeight - bandHeight + std::max(0, (bandHeight - textHeight) / 2));
}

void QVSplashScreen::ShowProgressMessage(const wxString& text) {
  wxBitmap copy = GetSplashWindow()->GetBitmap();
  // Copies of a wxBitmap share their data; taking the whole area as a sub-bitmap gives separate
  // pixels to draw on.
  copy = copy.GetSubBitmap(wxRect(0, 0, copy.GetWidth(), copy.GetHeight()));
  {
    wxMemoryDC dc(copy);
    dc.SetFont(m_font);
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(text, &w, &h);
    const wxPoint at = TextPosition(copy.GetHeight(), m_bandHeight, h);
    if (m_savedStrip.IsOk()) {
      dc.DrawBitmap(m_savedStrip, 0, at.y, false);
    } else {
      // On the first call the picture under the text is still bare, so it is saved for later calls
      // to draw over the old text. The bitmap leaves the DC while it is read.
      dc.SelectObject(wxNullBitmap);
      const int stripHeight = std::min(h < m_bandHeight ? h : m_bandHeight, copy.GetHeight() - at.y);
      m_savedStrip = copy.GetSubBitmap(wxRect(0, at.y, copy.GetWidth(), std::max(1, stripHeight)));
      dc.SelectObject(copy);
      dc.SetFont(m_font);
    }
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.DrawText(text, at.x, at.y);
  }
  GetSplashWindow()->SetBitmap(copy);
  GetSplashWindow()->Refresh(false);
  // Paints now instead of waiting for the event loop.
  GetSplashWindow()->Update();
  Refresh(true);
}

RAII_SplashScreenHelper::~RAII_SplashScreenHelper() {
  if (!m_window) return;
  // Destroy leaves the deletion of a top-level window to the event loop, so hiding comes first.
  m_window->Hide();
  m_window->Refresh();
  m_window->Update();
  m_window->Close(false);
  m_window->Destroy();
}

}  // namespace Quorvel
