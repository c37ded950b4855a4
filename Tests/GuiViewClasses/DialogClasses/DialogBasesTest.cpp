#include "GuiViewClasses/DialogClasses/QVDialogBase.h"
#include "GuiViewClasses/DialogClasses/wxDialogPersistentPosition.h"

#include "Kit/GuiTestSupport.h"
#include "Kit/TempFolder.h"
#include "QVException.h"
#include "Kit/LogRecorder.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/xrc/xmlres.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

const char* const kGroup = "/ToolkitTestDialog";

// A dialog that keeps its rectangle under "ToolkitTestDialog"; the name
// lookup can be made to throw.
class PersistentDialog : public Quorvel::wxDialogPersistentPosition {
 public:
  explicit PersistentDialog(const wxRect& initial) {
    Create(nullptr, wxID_ANY, "persistent", initial.GetPosition(), initial.GetSize(),
           wxCAPTION | wxRESIZE_BORDER);
  }
  wxString GetPersistenceName() override {
    if (throwOnName) throwOnName();
    return "ToolkitTestDialog";
  }
  std::function<void()> throwOnName;
};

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
  explicit ModalWatchdog(wxDialog* dialog) : m_dialog(dialog) { StartOnce(5000); }
  void Notify() override {
    if (!m_dialog->IsModal()) return;
    fired = true;
    m_dialog->EndModal(wxID_ABORT);
  }
  bool fired = false;

 private:
  wxDialog* m_dialog;
};

class DialogBasesTest : public testing::Test {
 protected:
  void SetUp() override {
    config = new wxFileConfig("ToolkitTest", "Halvorn", wxString::FromUTF8(folder.Sub("prefs.ini")), wxEmptyString,
                              wxCONFIG_USE_LOCAL_FILE);
    previous = wxConfigBase::Set(config);
    work = wxGetClientDisplayRect();
  }
  void TearDown() override {
    wxConfigBase::Set(previous);
    delete config;
    testkit::PumpEvents();
  }
  void Store(std::initializer_list<std::pair<const char*, int>> values) {
    for (const auto& value : values) config->Write(wxString(kGroup) + "/" + value.first, value.second);
  }
  wxRect Stored() {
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
    testkit::RunEventsUntil([&] { return dialog->GetRect() == expected; }, std::chrono::milliseconds(2000));
    return dialog->GetRect();
  }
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
  const wxRect saved(work.x + 200, work.y + 150, 320, 240);
  StoreRect(saved);
  auto dialog = std::make_unique<PersistentDialog>(initial);
  dialog->Show(true);
  EXPECT_EQ(SettledRect(dialog.get(), saved), saved);
  dialog->Show(false);
}

// A stored rectangle is used only when it lies wholly inside the work area.
TEST_F(DialogBasesTest, RectangleOffTheWorkAreaOrIncompleteIsIgnored) {
  const wxRect touching(work.GetRight() + 1 - 300, work.GetBottom() + 1 - 200, 300, 200);
  struct Case {
    wxRect stored;
    bool restored;
  };
  for (const Case& c : {Case{touching, true}, Case{wxRect(touching.x + 1, touching.y, 300, 200), false},
                        Case{wxRect(touching.x, touching.y + 1, 300, 200), false},
                        Case{wxRect(work.x + 5000, work.y + 100, 300, 200), false},
                        Case{wxRect(work.x - 1, work.y + 100, 300, 200), false}}) {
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
  dialog->Move(work.GetRight() - 100, work.y + 100);
  SettledPosition(dialog.get(), wxPoint(work.GetRight() - 100, work.y + 100));
  dialog->Show(false);
  EXPECT_EQ(Stored(), saved);
}

TEST_F(DialogBasesTest, ProductExceptionDuringAModalShowEndsTheModalState) {
  auto dialog = std::make_unique<PersistentDialog>(initial);
  bool thrown = false;
  dialog->throwOnName = [&thrown] {
    if (thrown) return;
    thrown = true;
    throw QuorvelSDK::QVException("The experiment is locked.");
  };
  testkit::ModalDialogRecorder recorder([](wxDialog* shown) {
    return dynamic_cast<wxMessageDialogBase*>(shown) ? wxID_OK : wxID_NONE;
  });
  ModalWatchdog watchdog(dialog.get());
  const int result = dialog->ShowModal();
  EXPECT_FALSE(watchdog.fired) << "the modal loop had to be ended from outside";
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_FALSE(dialog->IsModal());
  std::vector<std::string> messages;
  for (const auto& shown : recorder.Dialogs())
    if (!shown.message.empty()) messages.push_back(shown.message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "The experiment is locked.");
}

TEST_F(DialogBasesTest, OtherExceptionsAreLoggedAndPassedOn) {
  auto dialog = std::make_unique<PersistentDialog>(initial);
  dialog->throwOnName = [] { throw std::runtime_error("boom"); };
  testkit::LogRecorder log;
  EXPECT_THROW(dialog->Show(true), std::runtime_error);
  EXPECT_TRUE(log.Has(wxLOG_Error, "An error occurred.  No further details are available."));
}

class XrcDialogTest : public DialogBasesTest {
 protected:
  void SetUp() override {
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
    wxXmlResource::Get()->InitAllHandlers();
    ASSERT_TRUE(wxXmlResource::Get()->Load(xrcPath));
    owner = new wxFrame(nullptr, wxID_ANY, "owner");
  }
  void TearDown() override {
    owner->Destroy();
    wxXmlResource::Get()->Unload(xrcPath);
    DialogBasesTest::TearDown();
  }
  wxString xrcPath;
  wxFrame* owner = nullptr;
};

TEST_F(XrcDialogTest, LoadsTheNamedDialogWithoutAParent) {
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

TEST_F(XrcDialogTest, MissingResourceIsReportedAndTheDialogIsNeverShown) {
  testkit::LogRecorder log;
  XrcDialog dialog(owner, nullptr, "dlg_not_there");
  EXPECT_FALSE(dialog.IsLoadedFromXrc());
  EXPECT_TRUE(log.Has(wxLOG_Error, "dialog resource dlg_not_there missing"));
  EXPECT_FALSE(dialog.Show(true));
  EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
  EXPECT_FALSE(dialog.IsShown());
}

TEST(SelectItemWithClientData, SelectsTheFirstItemCarryingThePointer) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "choice");
  auto* choice = new wxChoice(frame, wxID_ANY);
  int a = 0, b = 0, c = 0;
  EXPECT_EQ(SelectItemWithClientData(choice, &a), -1) << "empty control";
  choice->Append("a", &a);
  choice->Append("b", &b);
  choice->Append("b again", &b);
  EXPECT_EQ(SelectItemWithClientData(choice, &b), 1);
  EXPECT_EQ(choice->GetSelection(), 1);
  EXPECT_EQ(SelectItemWithClientData(choice, &c), -1);
  EXPECT_EQ(choice->GetSelection(), 1) << "no match selects nothing new";
  frame->Destroy();
  testkit::PumpEvents();
}

}  // namespace
