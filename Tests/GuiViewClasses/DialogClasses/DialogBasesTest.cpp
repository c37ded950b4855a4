/*
 * Shows real dialogs and checks where they appear, what they write to the configuration and how
 * they end when something goes wrong. The fixture swaps in a configuration file in a temporary
 * folder, so a test can plant a rectangle before a show and read back what hiding stored.
 * Placement goes through the window system and arrives late, so the tests run the event loop until
 * the expected place is reported and only then compare. The XRC fixture builds on the first one
 * and adds a loaded resource file and an owner frame. The longest test reads rectangles from the X
 * server under a window manager, and the last one needs no fixture.
 */
#include "GuiViewClasses/DialogClasses/QVDialogBase.h"
#include "GuiViewClasses/DialogClasses/wxDialogPersistentPosition.h"

#include "Kit/GuiTestSupport.h"
#include "Kit/TempFolder.h"
#include "QVException.h"
#include "Kit/LogRecorder.h"
#include "Kit/RealInput.h"
#include "Kit/X11Windows.h"
#include "UserInterface/CustomizedButtonControls/ModalDriver.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/xrc/xmlres.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// The persistence name with a leading slash is the configuration group, with the keys window_x,
// window_y, window_width and window_height below it.
const char* const kGroup = "/ToolkitTestDialog";

// A dialog that keeps its rectangle under "ToolkitTestDialog"; the name
// lookup can be made to throw.
class PersistentDialog : public Quorvel::wxDialogPersistentPosition {
 public:
  explicit PersistentDialog(const wxRect& initial) {
    Create(nullptr, wxID_ANY, "persistent", initial.GetPosition(), initial.GetSize(),
           wxCAPTION | wxRESIZE_BORDER);
  }
  // The base class asks for this name while it shows the dialog, which makes it a handy place to
  // raise an exception in the middle of Show. An empty hook leaves the lookup normal.
  wxString GetPersistenceName() override {
    if (throwOnName) throwOnName();
    return "ToolkitTestDialog";
  }
  std::function<void()> throwOnName;
};

// Gets its content from the XRC resource of the given name and makes the inherited experiment
// pointer readable for the tests.
class XrcDialog : public Quorvel::QVDialogBase {
 public:
  XrcDialog(wxWindow* parent, Quorvel::QVExperiment* experiment, const wxString& name)
      : QVDialogBase(parent, experiment, name) {}
  wxString GetPersistenceName() override { return "ToolkitXrcDialog"; }
  Quorvel::QVExperiment* Experiment() const { return m_experiment; }
};

// Ends a modal loop that should not have lasted, so a fault cannot hang the run.
class ModalWatchdog : public wxTimer {
 public:
  // The timer is served by the modal loop's own event handling, so it can fire while ShowModal
  // blocks the test. It runs once, after five seconds.
  explicit ModalWatchdog(wxDialog* dialog) : m_dialog(dialog) { StartOnce(5000); }
  void Notify() override {
    // EndModal is valid only on a dialog that is modal, so a late tick after a normal close does
    // nothing.
    if (!m_dialog->IsModal()) return;
    fired = true;
    m_dialog->EndModal(wxID_ABORT);
  }
  bool fired = false;

 private:
  // Not owned. The dialog must outlive the watchdog, so a test declares the dialog first.
  wxDialog* m_dialog;
};

// A code-built dialog with a text field and a Cancel button, laid out by sizers
// as the editors are.
class CodeBuiltCancelDialog : public Quorvel::wxDialogPersistentPosition {
 public:
  explicit CodeBuiltCancelDialog(const wxPoint& where) {
    Create(nullptr, wxID_ANY, "Code-built cycles", where, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxTextCtrl(this, wxID_ANY, "hello", wxDefaultPosition, wxSize(360, 200)), 1, wxEXPAND | wxALL, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxCANCEL), 0, wxEXPAND | wxALL, 8);
    // Fits the window around the 360 by 200 text field plus borders and buttons, and makes that
    // size the minimum.
    SetSizerAndFit(sizer);
  }
  wxString GetPersistenceName() override { return "CodeBuiltCyclesDialog"; }
};

// Gives each test its own configuration and a known work area. Dialogs are locals of the test
// body, so they are gone before TearDown deletes the configuration they write to.
class DialogBasesTest : public testing::Test {
 protected:
  void SetUp() override {
    config = new wxFileConfig("ToolkitTest", "Halvorn", wxString::FromUTF8(folder.Sub("prefs.ini")), wxEmptyString,
                              wxCONFIG_USE_LOCAL_FILE);
    // Set hands back the configuration that was active before and does not delete it, so it must
    // be kept and put back.
    previous = wxConfigBase::Set(config);
    work = wxGetClientDisplayRect();
  }
  void TearDown() override {
    // The old configuration goes back first, so that the global pointer does not refer to the
    // deleted one.
    wxConfigBase::Set(previous);
    delete config;
    testkit::PumpEvents();
  }
  void Store(std::initializer_list<std::pair<const char*, int>> values) {
    for (const auto& value : values) config->Write(wxString(kGroup) + "/" + value.first, value.second);
  }
  wxRect Stored() {
    // Read leaves its target alone when a key is absent, so a -1 in the result means that nothing
    // was stored under that key.
    wxRect rect(-1, -1, -1, -1);
    config->Read(wxString(kGroup) + "/window_x", &rect.x);
    config->Read(wxString(kGroup) + "/window_y", &rect.y);
    config->Read(wxString(kGroup) + "/window_width", &rect.width);
    config->Read(wxString(kGroup) + "/window_height", &rect.height);
    return rect;
  }
  // The window system confirms a placement asynchronously: wait until the
  // dialog reports the expected one (or the time is up) before judging it.
  static wxRect SettledRect(wxDialog* dialog, const wxRect& expected) {
    // The result of the wait is not used. After a timeout the caller gets the actual rectangle,
    // and its comparison fails with the real numbers.
    testkit::RunEventsUntil([&] { return dialog->GetRect() == expected; }, std::chrono::milliseconds(2000));
    return dialog->GetRect();
  }
  // Waits for the position alone, for tests that make no claim about the size.
  static wxPoint SettledPosition(wxDialog* dialog, const wxPoint& expected) {
    testkit::RunEventsUntil([&] { return dialog->GetPosition() == expected; }, std::chrono::milliseconds(2000));
    return dialog->GetPosition();
  }
  void StoreRect(const wxRect& rect) {
    Store({{"window_x", rect.x}, {"window_y", rect.y}, {"window_width", rect.width}, {"window_height", rect.height}});
  }

  testkit::TempFolder folder;
  wxFileConfig* config = nullptr;
  wxConfigBase* previous = nullptr;
  wxRect work;
  const wxRect initial{wxPoint(120, 110), wxSize(300, 200)};
};

// Showing alone must not create the group. Only hiding writes, and it writes the rectangle the
// dialog really had, which is why that is read after the placement has settled.
TEST_F(DialogBasesTest, FirstShowKeepsThePlaceAndHidingStoresTheRectangle) {
  auto dialog = std::make_unique<PersistentDialog>(initial);
  dialog->Show(true);
  EXPECT_EQ(SettledPosition(dialog.get(), initial.GetPosition()), initial.GetPosition());
  const wxRect shown = dialog->GetRect();
  EXPECT_FALSE(config->HasGroup(kGroup));
  dialog->Show(false);
  EXPECT_EQ(Stored(), shown);
}

TEST_F(DialogBasesTest, ReopensAtTheStoredRectangle) {
  // Differs from the initial rectangle in size and is set well inside the work area, so the
  // restore is not refused.
  const wxRect saved(work.x + 200, work.y + 150, 320, 240);
  StoreRect(saved);
  auto dialog = std::make_unique<PersistentDialog>(initial);
  dialog->Show(true);
  EXPECT_EQ(SettledRect(dialog.get(), saved), saved);
  dialog->Show(false);
}

// A stored rectangle is used only when it lies wholly inside the work area.
TEST_F(DialogBasesTest, RectangleOffTheWorkAreaOrIncompleteIsIgnored) {
  // GetRight and GetBottom name the last pixel inside, hence the + 1. With a work area from x 0
  // and 1280 wide, GetRight is 1279, the left edge becomes 980 and the rectangle covers 980 to
  // 1279, just fitting.
  const wxRect touching(work.GetRight() + 1 - 300, work.GetBottom() + 1 - 200, 300, 200);
  struct Case {
    wxRect stored;
    bool restored;
  };
  // The other cases stick out by one pixel on the right, at the bottom and on the left, or lie far
  // away. One pixel is enough to drop the whole rectangle; it is not shifted back inside.
  for (const Case& c : {Case{touching, true}, Case{wxRect(touching.x + 1, touching.y, 300, 200), false},
                        Case{wxRect(touching.x, touching.y + 1, 300, 200), false},
                        Case{wxRect(work.x + 5000, work.y + 100, 300, 200), false},
                        Case{wxRect(work.x - 1, work.y + 100, 300, 200), false}}) {
    // Each pass starts without anything the dialog of the previous pass may have left in the
    // group.
    config->DeleteGroup(kGroup);
    StoreRect(c.stored);
    auto dialog = std::make_unique<PersistentDialog>(initial);
    dialog->Show(true);
    const wxPoint expected = c.restored ? c.stored.GetPosition() : initial.GetPosition();
    EXPECT_EQ(SettledPosition(dialog.get(), expected), expected) << c.stored.x << "," << c.stored.y;
    dialog.reset();
    testkit::PumpEvents();
  }
  config->DeleteGroup(kGroup);
  // A position without a size is not used in part: the dialog stays at its initial place.
  Store({{"window_x", 200}, {"window_y", 150}});
  auto partial = std::make_unique<PersistentDialog>(initial);
  partial->Show(true);
  EXPECT_EQ(SettledPosition(partial.get(), initial.GetPosition()), initial.GetPosition()) << "missing keys stay -1";
}

TEST_F(DialogBasesTest, HidingPartlyOffTheWorkAreaKeepsTheStoredRectangle) {
  const wxRect saved(work.x + 200, work.y + 150, 320, 240);
  StoreRect(saved);
  auto dialog = std::make_unique<PersistentDialog>(initial);
  dialog->Show(true);
  // At 320 wide, a left edge 100 pixels before the last column puts the right edge 219 pixels
  // outside.
  dialog->Move(work.GetRight() - 100, work.y + 100);
  // Hiding before the move has arrived would judge the old place, which is still inside.
  SettledPosition(dialog.get(), wxPoint(work.GetRight() - 100, work.y + 100));
  dialog->Show(false);
  EXPECT_EQ(Stored(), saved);
}

// The exception is raised inside ShowModal, whose caller must still get control back. It is turned
// into one message box and a Cancel result, and the dialog is no longer modal afterwards.
TEST_F(DialogBasesTest, ProductExceptionDuringAModalShowEndsTheModalState) {
  auto dialog = std::make_unique<PersistentDialog>(initial);
  bool thrown = false;
  dialog->throwOnName = [&thrown] {
    // Throws on the first lookup only, so later lookups for the same dialog find the name.
    if (thrown) return;
    thrown = true;
    throw QuorvelSDK::QVException("The experiment is locked.");
  };
  // Answers message boxes with OK and returns wxID_NONE for other dialogs, so the dialog under
  // test is not closed with OK by the recorder.
  testkit::ModalDialogRecorder recorder([](wxDialog* shown) {
    return dynamic_cast<wxMessageDialogBase*>(shown) ? wxID_OK : wxID_NONE;
  });
  ModalWatchdog watchdog(dialog.get());
  const int result = dialog->ShowModal();
  EXPECT_FALSE(watchdog.fired) << "the modal loop had to be ended from outside";
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_FALSE(dialog->IsModal());
  std::vector<std::string> messages;
  // Dialogs without a message are left out, so the count covers message boxes alone and would
  // expose a second report of the same error.
  for (const auto& shown : recorder.Dialogs())
    if (!shown.message.empty()) messages.push_back(shown.message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "The experiment is locked.");
}

// Unlike a QVException, a foreign exception is not absorbed: the user gets a general error in the
// log and the caller still receives the original type.
TEST_F(DialogBasesTest, OtherExceptionsAreLoggedAndPassedOn) {
  auto dialog = std::make_unique<PersistentDialog>(initial);
  dialog->throwOnName = [] { throw std::runtime_error("boom"); };
  testkit::LogRecorder log;
  EXPECT_THROW(dialog->Show(true), std::runtime_error);
  EXPECT_TRUE(log.Has(wxLOG_Error, "An error occurred.  No further details are available."));
}

// Adds a small XRC dialog written to the temporary folder, and a frame to pass as parent.
class XrcDialogTest : public DialogBasesTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, since it puts the configuration in place before any dialog is
    // made.
    DialogBasesTest::SetUp();
    xrcPath = wxString::FromUTF8(folder.Sub("dialogs.xrc"));
    // The program's dialogs' database comes in with the first dialog made, and
    // every resource of a process has one version: the program's.
    testkit::WriteFile(folder.Sub("dialogs.xrc"), R"(<?xml version="1.0" encoding="UTF-8"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.3.0.1">
  <object class="wxDialog" name="dlg_toolkit_test">
    <title>Toolkit Test</title>
    <object class="wxBoxSizer"><orient>wxVERTICAL</orient>
      <object class="sizeritem"><object class="wxTextCtrl" name="text_name"><value>hello</value></object></object>
    </object>
  </object>
</resource>)");
    // The handlers create the windows for the classes named in the XRC, so they must be registered
    // before a dialog is loaded.
    wxXmlResource::Get()->InitAllHandlers();
    ASSERT_TRUE(wxXmlResource::Get()->Load(xrcPath));
    owner = new wxFrame(nullptr, wxID_ANY, "owner");
  }
  void TearDown() override {
    // Destroy on a frame only schedules the deletion. The events pumped at the end of the base
    // TearDown carry it out.
    owner->Destroy();
    wxXmlResource::Get()->Unload(xrcPath);
    DialogBasesTest::TearDown();
  }
  wxString xrcPath;
  wxFrame* owner = nullptr;
};

TEST_F(XrcDialogTest, LoadsTheNamedDialogWithoutAParent) {
  // A made-up address that is only stored and compared. Nothing on this path may dereference it.
  auto* experiment = reinterpret_cast<Quorvel::QVExperiment*>(0x1234);
  XrcDialog dialog(owner, experiment, "dlg_toolkit_test");
  EXPECT_TRUE(dialog.IsLoadedFromXrc());
  EXPECT_EQ(dialog.GetParent(), nullptr) << "XRC dialogs are top-level whatever the caller passes";
  EXPECT_EQ(dialog.Experiment(), experiment);
  EXPECT_EQ(dialog.GetTitle(), "Toolkit Test");
  auto* text = XRCCTRL(dialog, "text_name", wxTextCtrl);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetValue(), "hello");
}

// A failed load leaves an object that can still be used: Show returns false, and ShowModal returns
// Cancel without waiting for a user. The recorder is set up first because the constructor already
// logs the error.
TEST_F(XrcDialogTest, MissingResourceIsReportedAndTheDialogIsNeverShown) {
  testkit::LogRecorder log;
  XrcDialog dialog(owner, nullptr, "dlg_not_there");
  EXPECT_FALSE(dialog.IsLoadedFromXrc());
  EXPECT_TRUE(log.Has(wxLOG_Error, "dialog resource dlg_not_there missing"));
  EXPECT_FALSE(dialog.Show(true));
  EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
  EXPECT_FALSE(dialog.IsShown());
}

// Open and Cancel, five times over, under a window manager that frames the
// dialogs: each showing is at the rectangle the screen showed when the dialog
// was last hidden, a fresh dialog object or the same one kept, code-built or
// loaded from XRC. The rectangle is read from the X server, frame included.
TEST_F(XrcDialogTest, OpenCancelCyclesUnderAWindowManagerComeBackWhereTheyWere) {
  // Declared first so that it outlives the dialogs of this test, which need its frames until they
  // are gone.
  testkit::WindowManager manager;
  ASSERT_TRUE(manager.IsManaging());
  testkit::WriteFile(folder.Sub("cycles.xrc"), R"(<?xml version="1.0" encoding="UTF-8"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.3.0.1">
  <object class="wxDialog" name="dlg_cycles">
    <title>XRC cycles</title>
    <style>wxDEFAULT_DIALOG_STYLE|wxRESIZE_BORDER</style>
    <object class="wxBoxSizer"><orient>wxVERTICAL</orient>
      <object class="sizeritem"><flag>wxEXPAND|wxALL</flag><border>8</border><option>1</option>
        <object class="wxTextCtrl" name="text_name"><size>360,200</size><value>hello</value></object></object>
      <object class="sizeritem"><flag>wxALL|wxALIGN_RIGHT</flag><border>8</border>
        <object class="wxButton" name="wxID_CANCEL"><label>Cancel</label></object></object>
    </object>
  </object>
</resource>)");
  // GDK looks for a window manager that arrived after it started only every
  // so often: a first window shown once the manager has framed it.
  {
    auto* first = new wxFrame(nullptr, wxID_ANY, "Framed first");
    first->Show();
    // Without this wait the first case could be shown before GDK knows of the manager, and its
    // frame would not be accounted for.
    EXPECT_TRUE(testkit::RunEventsUntil(
        [] {
          for (const auto& w : testkit::ListTopLevelWindows())
            if (w.mapped && w.title == "Framed first") return true;
          return false;
        },
        std::chrono::seconds(30)));
    first->Destroy();
    testkit::PumpEvents();
  }
  const wxString cyclesXrc = wxString::FromUTF8(folder.Sub("cycles.xrc"));
  ASSERT_TRUE(wxXmlResource::Get()->Load(cyclesXrc));
  const testkit::ScreenRect work = testkit::WorkArea();
  struct Case {
    const char* what;
    bool xrc;
    // One dialog object serves all five cycles; otherwise each cycle makes and destroys its own.
    bool kept;
    bool storedBefore;  // by an earlier run of the program
  };
  // The first case is the first dialog of the process under the manager: it
  // cannot know the frame before the manager drew one.
  const testkit::ScreenRect earlier{work.x + 200, work.y + 150, 420, 330};
  // Cases that leave out the last value get false for storedBefore.
  for (const Case& c : {Case{"code-built, stored by an earlier run", false, false, true},
                        Case{"code-built, fresh each time", false, false}, Case{"code-built, kept", false, true},
                        Case{"XRC, fresh each time", true, false}, Case{"XRC, kept", true, true}}) {
    SCOPED_TRACE(c.what);
    // A rectangle stored by the previous case would otherwise decide where this one opens.
    config->DeleteAll();
    if (c.storedBefore) {
      config->Write("/CodeBuiltCyclesDialog/window_x", earlier.x);
      config->Write("/CodeBuiltCyclesDialog/window_y", earlier.y);
      config->Write("/CodeBuiltCyclesDialog/window_width", earlier.width);
      config->Write("/CodeBuiltCyclesDialog/window_height", earlier.height);
    }
    std::unique_ptr<Quorvel::wxDialogPersistentPosition> kept;
    // Both kinds start at the same spot, which differs from the planted rectangle. The XRC dialog
    // takes no position when made, so it is moved before its first show.
    auto make = [&]() -> std::unique_ptr<Quorvel::wxDialogPersistentPosition> {
      if (c.xrc) {
        auto dialog = std::make_unique<XrcDialog>(owner, nullptr, "dlg_cycles");
        dialog->Move(work.x + 140, work.y + 90);
        return dialog;
      }
      return std::make_unique<CodeBuiltCancelDialog>(wxPoint(work.x + 140, work.y + 90));
    };
    const std::string title = c.xrc ? "XRC cycles" : "Code-built cycles";
    std::vector<testkit::ScreenRect> shown;
    for (int cycle = 0; cycle < 5; ++cycle) {
      std::unique_ptr<Quorvel::wxDialogPersistentPosition> fresh;
      // The conditional picks which pointer receives the new dialog. A kept dialog is made in
      // cycle 0 only, and a fresh one in every cycle, to be destroyed at the end of that cycle.
      if (!c.kept || !kept) (c.kept ? kept : fresh) = make();
      Quorvel::wxDialogPersistentPosition* dialog = c.kept ? kept.get() : fresh.get();
      testkit::ScreenRect onScreen;
      // Must exist before ShowModal, which blocks until the dialog closes. The callback runs
      // inside the modal loop, fills onScreen and then presses Cancel.
      testkit::WhenModal<Quorvel::wxDialogPersistentPosition> user(
          [&](Quorvel::wxDialogPersistentPosition* modal) {
            unsigned long window = 0;
            // The X window is found by its title among the mapped ones, which is why the two kinds
            // of dialog have different titles.
            testkit::RunEventsUntil([&] {
              for (const auto& w : testkit::ListTopLevelWindows())
                if (w.mapped && w.title == title) window = w.id;
              return window != 0;
            });
            // The manager frames the window and places it: wait until the
            // screen shows it still.
            testkit::ScreenRect last;
            // Two equal readings in a row count as still. The width test keeps an empty rectangle
            // from passing as a match.
            testkit::RunEventsUntil([&] {
              const testkit::ScreenRect now = testkit::FrameRectOf(window);
              const bool still = now == last && now.width > 0;
              last = now;
              return still;
            });
            // Two equal readings can also fall between two moves, so the rectangle is read once
            // more after a pause, and that last reading is the one judged.
            testkit::PumpEvents(std::chrono::milliseconds(300));
            onScreen = testkit::FrameRectOf(window);
            testkit::Click(modal->FindWindow(wxID_CANCEL));
          },
          std::chrono::seconds(15));
      EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
      shown.push_back(onScreen);
      testkit::PumpEvents(std::chrono::milliseconds(100));
    }
    // A planted rectangle must come back exactly, frame included, even though no frame had been
    // drawn for a dialog yet.
    if (c.storedBefore)
      EXPECT_TRUE(shown[0] == earlier) << shown[0].x << "," << shown[0].y << " " << shown[0].width << "x"
                                       << shown[0].height;
    for (size_t cycle = 1; cycle < shown.size(); ++cycle) {
      // Every cycle is compared with the first, not with the one before, so that small shifts add
      // up. A drift of one pixel per cycle gives 3 by cycle 3 and fails, although each single step
      // is within the tolerance of 2.
      const testkit::ScreenRect &was = shown[0], &is = shown[cycle];
      // The tolerance is for both axes together: one pixel on each passes, two on one and one on
      // the other does not.
      EXPECT_LE(std::abs(is.x - was.x) + std::abs(is.y - was.y), 2) << "cycle " << cycle << " moved";
      EXPECT_LE(std::abs(is.width - was.width) + std::abs(is.height - was.height), 2)
          << "cycle " << cycle << " resized";
    }
    // Stable is not enough: the framed window must also lie within the work area, where touching
    // the right or bottom edge is allowed.
    for (const testkit::ScreenRect& r : shown) {
      EXPECT_GE(r.x, work.x);
      EXPECT_GE(r.y, work.y);
      EXPECT_LE(r.x + r.width, work.x + work.width);
      EXPECT_LE(r.y + r.height, work.y + work.height);
    }
  }
  wxXmlResource::Get()->Unload(cyclesXrc);
}

TEST(SelectItemWithClientData, SelectsTheFirstItemCarryingThePointer) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "choice");
  auto* choice = new wxChoice(frame, wxID_ANY);
  // Only the addresses matter as client data; the equal values show that the pointers are compared
  // and not what they point to.
  int a = 0, b = 0, c = 0;
  EXPECT_EQ(SelectItemWithClientData(choice, &a), -1) << "empty control";
  choice->Append("a", &a);
  choice->Append("b", &b);
  choice->Append("b again", &b);
  // Two items carry this pointer, at index 1 and 2, and the lower index wins.
  EXPECT_EQ(SelectItemWithClientData(choice, &b), 1);
  EXPECT_EQ(choice->GetSelection(), 1);
  // A pointer that no item carries gives -1 and leaves the earlier selection in place, so a caller
  // must look at the result and not at the control.
  EXPECT_EQ(SelectItemWithClientData(choice, &c), -1);
  EXPECT_EQ(choice->GetSelection(), 1) << "no match selects nothing new";
  frame->Destroy();
  testkit::PumpEvents();
}

}  // namespace
