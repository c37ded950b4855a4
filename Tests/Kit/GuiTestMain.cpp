// main() of every GUI test: a real wx application on the display (Xvfb in CI)
// with GoogleTest driving it. A failed wx assertion fails the running test.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

namespace {

class GuiTestApp : public wxApp {
 public:
  bool OnInit() override {
    wxInitAllImageHandlers();
    return true;
  }
  void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                       const wxChar* msg) override {
    ADD_FAILURE_AT(wxString(file).utf8_str().data(), line)
        << "wx assertion in " << wxString(func) << ": " << wxString(cond) << " " << wxString(msg);
  }
};

}  // namespace

namespace testkit {
// A test binary that needs the program's own application object defines this.
__attribute__((weak)) wxApp* CreateTestApplication() { return new GuiTestApp; }
// ... and, when its OnInit must not run, this.
__attribute__((weak)) bool InitTestApplication() { return wxTheApp->CallOnInit(); }
}  // namespace testkit

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  wxApp::SetInstance(testkit::CreateTestApplication());
  if (!wxEntryStart(argc, argv) || !testkit::InitTestApplication()) {
    fprintf(stderr, "cannot start the GUI: is a display (Xvfb) available?\n");
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
