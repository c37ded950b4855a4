#include <wx/app.h>
#include <wx/frame.h>

class SkeletonApp : public wxApp {
 public:
  bool OnInit() override { return (new wxFrame(nullptr, wxID_ANY, "Ambrix"))->Show(); }
};
wxIMPLEMENT_APP(SkeletonApp);
