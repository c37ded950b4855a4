// main() of every GUI test: a real wx application on the display (Xvfb in CI)
// with GoogleTest driving it. A failed wx assertion fails the running test.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

class GuiTestApp : public wxApp {
 public:
  bool OnInit() override {
    wxInitAllImageHandlers();
    return true;
  }
  // The program takes its locale from the environment; so do the tests, and
  // a run under another locale meets what that locale's users meet.
  wxLocale locale;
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
  if (auto* app = dynamic_cast<GuiTestApp*>(wxTheApp)) {
    // Only a locale the machine has; a missing one would be reported in a
    // message box, and the run goes on in the C locale.
    if (std::setlocale(LC_ALL, "")) {
      wxLogNull quiet;
      app->locale.Init(wxLANGUAGE_DEFAULT, wxLOCALE_DONT_LOAD_DEFAULT);
    }
    // A run asked for a locale this machine lacks would pass without meeting it.
    const char* wanted = std::getenv("LC_ALL");
    if (wanted && *wanted && std::strcmp(std::setlocale(LC_ALL, nullptr), wanted) != 0) {
      fprintf(stderr, "the locale %s is not installed (tools/install-deps installs it)\n", wanted);
      return 1;
    }
  }
  const int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
