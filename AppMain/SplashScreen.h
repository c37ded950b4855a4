#pragma once
#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/splash.h>

#include <boost/shared_ptr.hpp>

#include "IPlugInLoadProgressDisplay.h"

namespace Quorvel {

// The start-up picture with one line of progress text in a band at its foot.
class QVSplashScreen : public wxSplashScreen, public IPlugInLoadProgressDisplay {
 public:
  QVSplashScreen(const wxBitmap& bitmap, int fontSize, int bandHeight);
  ~QVSplashScreen() override;

  // Clicks and keys do not close it.
  int FilterEvent(wxEvent& event) override;
  // Each text reaches the screen before the call returns, once the window is
  // on the screen.
  void ShowProgressMessage(const wxString& text) override;
  // Returns once the window is on the screen with its picture drawn (or a
  // short while has passed).
  void WaitUntilOnScreen();

  // Where a text of that height is drawn in a picture of that height.
  static wxPoint TextPosition(int pictureHeight, int bandHeight, int textHeight);

 private:
  wxBitmap m_savedStrip;
  wxFont m_font;
  int m_bandHeight;
};

// Owns the splash window (or none); its destruction closes the window.
class RAII_SplashScreenHelper {
 public:
  explicit RAII_SplashScreenHelper(QVSplashScreen* window = nullptr) : m_window(window) {}
  ~RAII_SplashScreenHelper();
  RAII_SplashScreenHelper(const RAII_SplashScreenHelper&) = delete;
  RAII_SplashScreenHelper& operator=(const RAII_SplashScreenHelper&) = delete;

  void SetWindow(QVSplashScreen* window) { m_window = window; }
  QVSplashScreen* GetWindow() const { return m_window; }
  // The window as the plug-in loader's progress display, or null.
  IPlugInLoadProgressDisplay* GetProgressDisplay() const { return m_window; }

 private:
  QVSplashScreen* m_window;
};

wxBitmap LoadSplashBitmap();
boost::shared_ptr<RAII_SplashScreenHelper> CreateSplashScreen(bool show, const wxString& firstText);

}  // namespace Quorvel
