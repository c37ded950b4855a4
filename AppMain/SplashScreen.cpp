#include "AppMain/SplashScreen.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>

#include "QVResourceHelper.h"

namespace Quorvel {

wxBitmap LoadSplashBitmap() {
  const wxString path = QVResourceHelper::FindPath_SharedSupport_OrWin32Substitute("Quorvel 6 splash screen.png");
  if (path.empty()) return wxBitmap();
  wxImage image;
  if (!image.LoadFile(path, wxBITMAP_TYPE_ANY)) return wxBitmap();
  return wxBitmap(image);
}

boost::shared_ptr<RAII_SplashScreenHelper> CreateSplashScreen(bool show, const wxString& firstText) {
  auto owner = boost::shared_ptr<RAII_SplashScreenHelper>(new RAII_SplashScreenHelper);
  if (!show) return owner;
  const wxBitmap bitmap = LoadSplashBitmap();
  if (!bitmap.IsOk()) return owner;
  auto* window = new QVSplashScreen(bitmap, 10, 35);
  owner->SetWindow(window);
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

int QVSplashScreen::FilterEvent(wxEvent&) { return Event_Skip; }

wxPoint QVSplashScreen::TextPosition(int pictureHeight, int bandHeight, int textHeight) {
  return wxPoint(5, pictureHeight - bandHeight + std::max(0, (bandHeight - textHeight) / 2));
}

void QVSplashScreen::ShowProgressMessage(const wxString& text) {
  wxBitmap copy = GetSplashWindow()->GetBitmap();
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
  GetSplashWindow()->Update();
  Refresh(true);
}

RAII_SplashScreenHelper::~RAII_SplashScreenHelper() {
  if (!m_window) return;
  m_window->Hide();
  m_window->Refresh();
  m_window->Update();
  m_window->Close(false);
  m_window->Destroy();
}

}  // namespace Quorvel
