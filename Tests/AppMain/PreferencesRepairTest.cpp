/*
 * Tests two things that need a running wxWidgets application. The first group writes a preferences
 * file with repeated file-history keys, lets the repair ask its question in a real dialog, answers
 * with simulated mouse clicks and compares the file afterwards. The second group loads dialogs,
 * panels, bitmaps and Qt images by name from the embedded resources and looks for their named
 * controls. Several of those tests also treat any log record as a failure, since XRC reports many
 * layout problems only through the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "AppMain/PreferencesConfig.h"
#include "GuiViewClasses/DialogClasses/XrcResources.h"
#include "Kit/GuiTestSupport.h"
#include "Kit/LogRecorder.h"
#include "Kit/RealInput.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"
#include "QVPanelSwitcher.h"
#include "QVPlugIn.h"
#include "QVPresenter.h"
#include "QVSimpleListView.h"

#include <QImage>

using testkit::ModalDialogRecorder;

namespace {

// Answers the repair dialog as a user does, while it shows: a click on the
// action's radio button, then one on the button, through the X server.
// `seen` gets the question and which action was on before the click.
struct Seen {
  std::string question;
  bool deleteWasOn = false;
};
// Builds a responder that only schedules its work: returning wxID_NONE lets the dialog open, and
// the queued call then runs inside its modal loop. Everything is captured by value, but
// `radioName` and `seen` are pointers, so what they point to must outlive the dialog.
ModalDialogRecorder::Responder Choose(const char* radioName, int button, Seen* seen = nullptr) {
  return [radioName, button, seen](wxDialog* dialog) {
    dialog->CallAfter([dialog, radioName, button, seen] {
      // Read before any click, since the click may change which action is on.
      if (seen) {
        if (auto* question = XRCCTRL(*dialog, "id_preferences_question", wxStaticText))
          seen->question = std::string(question->GetLabel().utf8_str());
        if (auto* deleteRadio = XRCCTRL(*dialog, "id_delete_duplicates", wxRadioButton))
          seen->deleteWasOn = deleteRadio->GetValue();
      }
      auto* radio = XRCCTRL(*dialog, radioName, wxRadioButton);
      wxWindow* pressed = dialog->FindWindow(button);
      EXPECT_NE(radio, nullptr) << radioName;
      EXPECT_NE(pressed, nullptr) << button;
      // The expectations above do not leave the function. With a control missing, the clicks are
      // skipped and the dialog is closed by the fallback below.
      if (radio && pressed) {
        testkit::ClickMark(radio);
        // The button must not be pressed before the choice has taken effect, or the dialog would
        // act on the action that was on before.
        EXPECT_TRUE(testkit::RunEventsUntil([radio] { return radio->GetValue(); })) << radioName << " not on";
        testkit::Click(pressed);
        // The outcome of this wait is not checked here, because the IsModal() test below reports a
        // dialog that stayed open.
        testkit::RunEventsUntil([dialog] { return !dialog->IsModal(); });
      }
      // A dialog the clicks did not close must not hang the test.
      if (dialog->IsModal()) {
        ADD_FAILURE() << "the dialog stayed open";
        dialog->EndModal(wxID_ABORT);
      }
    });
    return static_cast<int>(wxID_NONE);
  };
}

// At the root, file1 stands three times and file2 once; the group repeats file1 once more.
const std::string kRepeated = "file1=/a.qv6\nfile2=/b.qv6\nfile1=/c.qv6\nfile1=/d.qv6\n[Group]\nfile1=/e.qv6\n";

}  // namespace

// One question for all the repeats of every key, at the root and in a later
// group alike; the first line of each key stays.
TEST(PreferencesRepair, DeletesEveryRepeatAfterOneQuestion) {
  testkit::TempFolder folder;
  const std::string path = folder.Sub("Ambrix 6 Preferences.ini");
  testkit::WriteFile(path, kRepeated);
  // Declared before the recorder, whose responder keeps a pointer to it.
  Seen seen;
  ModalDialogRecorder recorder(Choose("id_delete_duplicates", wxID_OK, &seen));
  EXPECT_TRUE(Quorvel::RepairDuplicateFileHistoryEntries(*wxTheApp, path));
  ASSERT_EQ(recorder.Dialogs().size(), 1u);
  EXPECT_EQ(recorder.Dialogs()[0].title, "Delete Preferences");
  EXPECT_EQ(seen.question, "Quorvel found duplicate entries in your\npreferences file.  What would you like to do?");
  EXPECT_TRUE(seen.deleteWasOn);
  // Keys count across groups: /a.qv6 is the first file1 and stays, while /c.qv6, /d.qv6 and the
  // group's /e.qv6 go. The emptied group keeps its header.
  EXPECT_EQ(testkit::ReadFile(path), "file1=/a.qv6\nfile2=/b.qv6\n[Group]\n");
}

// A file whose only repeat stands inside a later group is asked about and
// repaired as well.
TEST(PreferencesRepair, ARepeatInsideALaterGroupCounts) {
  testkit::TempFolder folder;
  const std::string path = folder.Sub("Ambrix 6 Preferences.ini");
  const std::string text = "file1=/a.qv6\nfile2=/b.qv6\n[Settings]\ncloud_api_key=k\nfile2=/c.qv6\nfile3=/d.qv6\n";
  testkit::WriteFile(path, text);
  {
    // Cancel wins over the chosen action: the move option is on, yet the file stays as it was. The
    // block ends this recorder before the next one starts, so each sees a single dialog.
    ModalDialogRecorder recorder(Choose("id_move_file", wxID_CANCEL));
    EXPECT_TRUE(Quorvel::RepairDuplicateFileHistoryEntries(*wxTheApp, path));
    EXPECT_EQ(recorder.Dialogs().size(), 1u);
  }
  EXPECT_EQ(testkit::ReadFile(path), text);
  ModalDialogRecorder recorder(Choose("id_delete_duplicates", wxID_OK));
  EXPECT_TRUE(Quorvel::RepairDuplicateFileHistoryEntries(*wxTheApp, path));
  EXPECT_EQ(recorder.Dialogs().size(), 1u);
  // Only the second file2 is removed. The group's file3 stays because that key occurs once, and
  // the unrelated key is left alone.
  EXPECT_EQ(testkit::ReadFile(path), "file1=/a.qv6\nfile2=/b.qv6\n[Settings]\ncloud_api_key=k\nfile3=/d.qv6\n");
}

// The move keeps the repeats: the "(old)" file gets the full original text in place of its former
// content, and nothing is left at the original path.
TEST(PreferencesRepair, MovesTheFileAsideReplacingAnOldCopy) {
  testkit::TempFolder folder;
  const std::string path = folder.Sub("Ambrix 6 Preferences.ini");
  testkit::WriteFile(path, kRepeated);
  testkit::WriteFile(path + " (old)", "older");
  ModalDialogRecorder recorder(Choose("id_move_file", wxID_OK));
  EXPECT_TRUE(Quorvel::RepairDuplicateFileHistoryEntries(*wxTheApp, path));
  EXPECT_FALSE(testkit::FileExists(path));
  EXPECT_EQ(testkit::ReadFile(path + " (old)"), kRepeated);
}

// The return value is true after a cancel, without repeats and for a missing file alike, so it
// does not tell whether anything was repaired.
TEST(PreferencesRepair, CancelOrNoRepeatsLeaveTheFileAlone) {
  testkit::TempFolder folder;
  const std::string path = folder.Sub("p.ini");
  testkit::WriteFile(path, kRepeated);
  {
    ModalDialogRecorder recorder(Choose("id_move_file", wxID_CANCEL));
    EXPECT_TRUE(Quorvel::RepairDuplicateFileHistoryEntries(*wxTheApp, path));
    EXPECT_EQ(recorder.Dialogs().size(), 1u);
  }
  EXPECT_EQ(testkit::ReadFile(path), kRepeated);

  // Whole keys are compared: file10 begins with file1 but does not repeat it.
  testkit::WriteFile(path, "file1=a\nfile10=b\n");
  ModalDialogRecorder recorder;
  EXPECT_TRUE(Quorvel::RepairDuplicateFileHistoryEntries(*wxTheApp, path));
  EXPECT_TRUE(recorder.Dialogs().empty());
  EXPECT_TRUE(Quorvel::RepairDuplicateFileHistoryEntries(*wxTheApp, folder.Sub("missing.ini")));
}

namespace {

// The dialog names the program's sources load ("dlg_..."), read from the sources.
std::set<std::string> DialogNamesInSources() {
  // Scanning the sources means that a new dialog name in a .cpp file of these folders is tested
  // without a change here. Only complete quoted names of lower-case letters, digits and
  // underscores are found; names put together at run time or used in headers are not.
  std::set<std::string> names;
  const std::regex quoted("\"(dlg_[a-z_0-9]+)\"");
  for (const char* folder : {"AppMain", "GuiViewClasses", "UserInterface", "NonPersistentHelpers"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testkit::SourceDir() + "/" + folder)) {
      if (entry.path().extension() != ".cpp") continue;
      const std::string text = testkit::ReadFile(entry.path().string());
      // Group 1 is the name without its quotes; the set drops names used more than once.
      for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) names.insert((*it)[1]);
    }
  }
  return names;
}

}  // namespace

// Every dialog and bitmap that code loads by name is in the embedded databases.
TEST(EmbeddedResources, EveryNamedResourceLoads) {
  InitXrcResources();
  // A second call must do no harm, and all the loads below run after both.
  InitXrcResources();
  std::set<std::string> dialogs = DialogNamesInSources();
  // Guards against a scan that finds next to nothing, with which the loop below would pass without
  // testing much.
  EXPECT_GE(dialogs.size(), 8u);
  dialogs.insert("dlg_missing_files_locator");
  // The response editor's layout is the input plug-in's own.
  ASSERT_EQ(dialogs.erase("dlg_edit_response"), 1u);
  for (const std::string& name : dialogs) {
    // LoadDialog fills in a dialog that exists but has not been created yet, so each name needs a
    // new one.
    wxDialog dialog;
    EXPECT_TRUE(wxXmlResource::Get()->LoadDialog(&dialog, nullptr, name)) << name;
  }
  {
    // The plug-ins have to be located before one can be asked for by its id.
    ASSERT_TRUE(Quorvel::QVPlugIn::LocateAll(nullptr));
    wxXmlResource* keyboard =
        Quorvel::QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(Quorvel::PLUGIN_KEYBOARD_INPUT)
            ->GetResources();
    ASSERT_NE(keyboard, nullptr);
    wxDialog dialog;
    EXPECT_TRUE(keyboard->LoadDialog(&dialog, nullptr, "dlg_edit_response"));
    wxDialog missing;
    // Catches the error that wxWidgets logs for the failed load, which is the expected outcome
    // here: the name must be absent from the global resources.
    testkit::LogRecorder log;
    EXPECT_FALSE(wxXmlResource::Get()->LoadDialog(&missing, nullptr, "dlg_edit_response"));
  }
  for (const char* name : {"chk_empty", "chk_disabled", "chk_checked", "chk_unchecked", "chk_unknown",
                           "chk_disabled_checked", "chk_disabled_list", "chk_checked_list", "chk_unchecked_list",
                           "chk_unknown_list", "icon_file", "icon_file_duplicate"})
    EXPECT_TRUE(wxXmlResource::Get()->LoadBitmap(name).IsOk()) << name;
  for (const char* name : {"icon_app", "icon_document"}) EXPECT_TRUE(wxXmlResource::Get()->LoadIcon(name).IsOk()) << name;
}

// The layouts that no code loads are carried, load by name and hold their
// named controls.
TEST(EmbeddedResources, DeviceSettingsAndRunReportLayouts) {
  InitXrcResources();
  testkit::LogRecorder log;
  // Maps each layout's name to its title and the controls it must contain.
  const std::map<std::string, std::pair<std::string, std::vector<const char*>>> layouts{
      {"dlg_device_settings", {"Device Settings", {"list_available", "panel_switcher_main", "wxID_CANCEL"}}},
      {"dlg_user_verbose_log", {"Detailed Report of Experiment Run", {"id_text_output"}}}};
  for (const auto& [name, expected] : layouts) {
    wxDialog dialog;
    ASSERT_TRUE(wxXmlResource::Get()->LoadDialog(&dialog, nullptr, name)) << name;
    EXPECT_EQ(dialog.GetTitle(), expected.first);
    // XRCID turns a control's name into its window id; a stock name such as "wxID_CANCEL" gives
    // the stock id itself.
    for (const char* control : expected.second) EXPECT_NE(dialog.FindWindow(XRCID(control)), nullptr) << control;
  }
  wxDialog settings;
  ASSERT_TRUE(wxXmlResource::Get()->LoadDialog(&settings, nullptr, "dlg_device_settings"));
  // The cast shows that the layout created the real subclass and not just some window with the
  // right id.
  EXPECT_NE(dynamic_cast<QVPanelSwitcher*>(settings.FindWindow(XRCID("panel_switcher_main"))), nullptr);
  EXPECT_EQ(settings.FindWindow(wxID_CANCEL)->GetLabel(), "Done");
  for (const auto& record : log.records) ADD_FAILURE() << record.text;
}

// Stands in for the kit's list view and panel switcher under the subclass
// names that the stimulus-list layouts give, as long as the kit registers no
// class of that name itself.
class KitSubclassStandIns : public wxXmlSubclassFactory {
 public:
  // Returning null passes the request on to the other factories, so a class known to wxWidgets is
  // created in the normal way and these substitutes are not used.
  wxObject* Create(const wxString& className) override {
    if (wxClassInfo::FindClass(className)) return nullptr;
    if (className == "Quorvel::QVSimpleListView") return new QVSimpleListView;
    if (className == "QVPanelSwitcher") return new wxPanel;
    return nullptr;
  }
};

// The stimulus-list layouts that nothing loads are carried all the same and
// load by name.
TEST(EmbeddedResources, StimulusListLayoutsLoadByName) {
  InitXrcResources();
  // AddSubclassFactory takes ownership and keeps the factory for the rest of the process, so the
  // flag prevents a second one when the test is repeated.
  static bool standInsAdded = false;
  if (!standInsAdded) wxXmlResource::AddSubclassFactory(new KitSubclassStandIns);
  standInsAdded = true;
  testkit::LogRecorder log;

  wxDialog dialog;
  ASSERT_TRUE(wxXmlResource::Get()->LoadDialog(&dialog, nullptr, "dlg_edit_stimulus_list"));
  EXPECT_EQ(dialog.GetTitle(), "Stimulus List Editor");
  auto* notebook = XRCCTRL(dialog, "notebook", wxNotebook);
  ASSERT_NE(notebook, nullptr);
  std::vector<std::string> pages;
  for (size_t page = 0; page < notebook->GetPageCount(); ++page)
    pages.push_back(std::string(notebook->GetPageText(page).utf8_str()));
  // Page order counts as well. The extra parentheses keep the commas in the list from splitting
  // the macro's arguments.
  EXPECT_EQ(pages, (std::vector<std::string>{"List Items", "Tags", "Description"}));
  EXPECT_NE(dynamic_cast<QVSimpleListView*>(dialog.FindWindow(XRCID("item_list"))), nullptr);
  for (const char* name : {"text_name", "panel_levels_edit", "tags_hint", "create_tags_btn", "edit_notes", "wxID_OK",
                           "wxID_CANCEL"})
    EXPECT_NE(dialog.FindWindow(XRCID(name)), nullptr) << name;

  // The panels need a parent; destroying the frame destroys them all.
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Panels");
  const std::map<std::string, std::vector<const char*>> panels{
      {"panel_stimulus_file",
       {"list_files", "ID_UP", "ID_DOWN", "ID_DELETE", "ID_ADD_FILES", "ID_ADD_FOLDER", "ID_IMPORT_FILES",
        "choice_show", "panel_preview"}},
      {"panel_stimulus_text", {"ID_ITEMS", "ID_IMPORT_TEXT"}},
      {"panel_stimulus_dig_out", {"ID_ITEMS", "ID_IMPORT_TEXT"}},
      {"panel_file_path", {"ID_TREEPATH"}}};
  for (const auto& [name, controls] : panels) {
    wxPanel* panel = wxXmlResource::Get()->LoadPanel(frame, name);
    ASSERT_NE(panel, nullptr) << name;
    // Searched within the panel and not the frame, because two of the panels have an ID_ITEMS and
    // a search from the frame could find the wrong one.
    for (const char* control : controls) EXPECT_NE(panel->FindWindow(XRCID(control)), nullptr) << name << " " << control;
  }
  EXPECT_NE(dynamic_cast<QVSimpleListView*>(frame->FindWindow(XRCID("list_files"))), nullptr);
  frame->Destroy();
  // Done last, so that problems logged while loading the dialog or any of the panels are reported.
  for (const auto& record : log.records) ADD_FAILURE() << record.text;
}

// The kit's Qt image bundle is registered before main() and readable once Qt runs.
TEST(EmbeddedResources, QtImageBundle) {
  InitQt();
  for (const char* name : {":/graphics/icon_add.png", ":/graphics/icon_add@2x.png", ":/graphics/switch_on.png",
                           ":/graphics/warning_blue_w32@2x.png", ":/graphics/checkmark.png", ":/graphics/x_no_can_do.png"}) {
    QImage image(name);
    EXPECT_FALSE(image.isNull()) << name;
  }
  // The "@2x" picture must be exactly twice as wide. The null checks above matter here, as two
  // missing images would both have width 0 and pass.
  EXPECT_EQ(QImage(":/graphics/icon_add@2x.png").width(), 2 * QImage(":/graphics/icon_add.png").width());
}
