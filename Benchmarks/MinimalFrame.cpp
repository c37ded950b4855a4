/*
 * Shows one empty 720 by 550 frame and runs the event loop.
 */
#include <wx/app.h>
#include <wx/frame.h>

class MinimalApp : public wxApp {
 public:
  bool OnInit() override { return (new wxFrame(nullptr, wxID_ANY, "Minimal", wxDefaultPosition, wxSize(720, 550)))->Show(); }
};
wxIMPLEMENT_APP(MinimalApp);
