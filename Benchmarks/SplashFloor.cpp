// What ambrix must do before its main window shows, and nothing else: the
// minimal frame, preceded by the application's own splash screen as start-up
// drives it (the picture on the screen, then its first text, nine plug-in
// texts and "Loading user-interface elements...", each on the screen as it
// is given, one yield), with
// the fonts warmed as ambrix warms them. The start-up benchmark measures it
// beside ambrix: the part of the start-up that no change to the rest of the
// program can take away.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <memory>

#include "AppMain/FontWarmUp.h"
#include "AppMain/SplashScreen.h"

class SplashFloorApp : public wxApp {
 public:
  bool OnInit() override {
    m_fonts = std::make_unique<Quorvel::FontWarmUp>();
    wxInitAllImageHandlers();
    auto splash = Quorvel::CreateSplashScreen(true, "Loading preferences...");
    if (Quorvel::IPlugInLoadProgressDisplay* display = splash->GetProgressDisplay()) {
      for (const char* plugIn : {"Picture", "Audio", "Movie", "Text", "Self-Paced Reading",
                                 "Rapid Serial Visual Presentation", "Digital Output", "Keyboard",
                                 "Mouse and On-Screen Regions"})
        display->ShowProgressMessage(wxString::Format("Loading plug-in: %s...", plugIn));
      display->ShowProgressMessage("Loading user-interface elements...");
    }
    Yield(false);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Minimal", wxDefaultPosition, wxSize(720, 550));
    frame->Show();
    return true;
  }

 private:
  std::unique_ptr<Quorvel::FontWarmUp> m_fonts;
};
wxIMPLEMENT_APP(SplashFloorApp);
