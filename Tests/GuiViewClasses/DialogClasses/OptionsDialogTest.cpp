// The experiment options dialog on saved fixture documents: what it opens
// with, what OK stores, and its data-folder checks. Texts are typed through
// the X server.
#include "EditorTestSupport.h"
#include "FixtureDocuments.h"

#include "GuiViewClasses/DialogClasses/QVOptionsDlg.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"

#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

using namespace Quorvel;
using namespace editortest;

namespace {

// Drives a live options dialog and then compares the experiment with what was typed, clicked and
// confirmed. Run hands one step function to DriveModal before it enters the modal loop, so the
// steps act on the shown dialog, and the expectations after Run read values the steps copied out.
// Type and ClickMarkOf go through ShowPageOf first, because a control on a hidden page cannot take
// real input. The dialog holds a pointer to its experiment and must be destroyed first: TearDown
// does that for the fixture's experiment, while tests that build a dialog per case destroy it and
// null the pointer themselves.
class OptionsDialogTest : public testing::Test {
 protected:
  // `extra` is spliced in straight after the name, so it has to bring its own leading comma: `,
  // "background": "#ffffff"` gives {"name": "Options", "background": "#ffffff"}. The default
  // leaves a document with a name only.
  void Open(const std::string& extra = "") {
    fixturedoc::Open(experiment, R"({"name": "Options")" + extra + "}", folder.Sub("options.qv6"));
    dialog = new QVOptionsDlg(nullptr, &experiment);
  }
  void TearDown() override {
    // A top-level window is deleted later, from the event loop, so the pump lets that happen while
    // the experiment still exists.
    if (dialog) dialog->Destroy();
    testkit::PumpEvents();
  }
  template <class T>
  T* Control(int id) {
    // The result is null both for an unknown id and for a control of another class. Type checks
    // for that, while Label and the direct callers rely on the id and class being right.
    return dynamic_cast<T*>(dialog->FindWindow(id));
  }
  int Run(std::function<void()> steps) {
    // The steps are queued first because ShowModal returns only when the dialog has ended. They
    // must therefore end it themselves, by OK or Cancel, or the test never gets past this call.
    DriveModal(dialog, {std::move(steps)});
    return dialog->ShowModal();
  }
  void Type(int id, const wxString& text) {
    auto* field = Control<wxTextCtrl>(id);
    ASSERT_NE(field, nullptr);
    ShowPageOf(field);
    testkit::TypeInto(field, text);
    // An empty text has no key to type, so Backspace is what removes the old contents.
    if (text.empty()) testkit::PressKey(WXK_BACK);
    // Keys sent through the X server arrive as later events, so the field is polled while events
    // run. This suits only text that the field takes whole; a field that drops characters would
    // never equal `text`.
    EXPECT_TRUE(testkit::RunEventsUntil([&] { return field->GetValue() == text; })) << field->GetValue();
  }
  // Clicks the mark of a radio button or check box on its page.
  void ClickMarkOf(int id) {
    wxWindow* mark = dialog->FindWindow(id);
    ASSERT_NE(mark, nullptr);
    ShowPageOf(mark);
    testkit::ClickMark(mark);
  }
  // Turns the book to the page that holds the control, as a user does first.
  void ShowPageOf(wxWindow* control) {
    // The control may sit several panels deep, so its ancestors are tried one by one until the
    // book knows one as a page. FindPage answers wxNOT_FOUND for the panels in between.
    for (wxWindow* page = control->GetParent(); page; page = page->GetParent())
      if (const int index = dialog->GetBook()->FindPage(page); index != wxNOT_FOUND) {
        dialog->GetBook()->SetSelection(index);
        return;
      }
    ADD_FAILURE() << "the control is on no page of the book";
  }
  void UpdateUi(int passes = 1) {
    // The update handlers normally run when the program is idle. This call runs them at once for
    // the dialog and its children, so a step can read the refreshed state on its next line.
    for (int i = 0; i < passes; ++i) dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  }
  wxString Label(int id) { return Control<wxStaticText>(id)->GetLabel(); }

  // Members are destroyed in reverse order, so the experiment goes before the folder that holds
  // its document.
  testkit::TempFolder folder;
  QVExperiment experiment;
  // Null means that there is nothing for TearDown to destroy. The window is ended with Destroy,
  // never with delete.
  QVOptionsDlg* dialog = nullptr;
};

TEST_F(OptionsDialogTest, OpensWithTheExperimentsColours) {
  Open(R"(, "background": "#ffffff")");
  // Answers No to a message box raised by OK, so that no box waits for a user while the steps run.
  MessageBoxes goOnWithoutCreating(wxID_NO);
  bool white = false;
  wxString rgb, blackRgb;
  Run([&] {
    UpdateUi();
    white = Control<wxRadioButton>(QVOptionsDlg::ID_BACKGROUND_WHITE)->GetValue();
    rgb = Label(QVOptionsDlg::ID_BACKGROUND_RGB);
    ClickMarkOf(QVOptionsDlg::ID_BACKGROUND_BLACK);
    // The second update pass lets the RGB label follow the button just clicked; the two readings
    // then show white as 255, 255, 255 and black as 0, 0, 0.
    UpdateUi();
    blackRgb = Label(QVOptionsDlg::ID_BACKGROUND_RGB);
    Press(dialog->FindWindow(wxID_OK));
  });
  EXPECT_TRUE(white);
  EXPECT_EQ(rgb, "( 255, 255, 255 )");
  EXPECT_EQ(blackRgb, "( 0, 0, 0 )");
  EXPECT_EQ(experiment.GetBackgroundColour(), *wxBLACK);
  EXPECT_EQ(dialog->GetPersistenceName(), "QVOptionsDlg");
}

TEST_F(OptionsDialogTest, OkStoresCodesColumnsAndSensorFields) {
  Open();
  // Both values differ from what is typed later: 17 must survive the emptied X field, and 4 must
  // give way to -30.
  experiment.GetSensorPatch().SetSensorPatchPosX(17);
  experiment.GetSensorPatch().SetSensorPatchPosY(4);
  MessageBoxes goOnWithoutCreating(wxID_NO);
  const int result = Run([&] {
    Type(QVOptionsDlg::ID_CODE_CORRECT, "ok");
    Type(QVOptionsDlg::ID_CODE_SELF_CORRECT, "self");
    Type(QVOptionsDlg::ID_CODE_INCORRECT, "bad");
    Type(QVOptionsDlg::ID_CODE_NO_RESPONSE, "none");
    // This mark works in reverse: choosing it turns Save_Header off.
    ClickMarkOf(QVOptionsDlg::ID_NO_HEADER);
    ClickMarkOf(10025);  // Session ID, saved by default
    Type(QVOptionsDlg::ID_SENSOR_X, "");
    Type(QVOptionsDlg::ID_SENSOR_Y, "-30");
    Press(dialog->FindWindow(wxID_OK));
  });
  EXPECT_EQ(result, wxID_OK);
  const QVErrorCodes& codes = experiment.GetErrorCodes();
  // The codes are not stored in the order typed above: index 1 is the incorrect code and index 2
  // the self-corrected one. Four different texts make a mix-up visible.
  EXPECT_EQ(codes.GetCode(0), "ok");
  EXPECT_EQ(codes.GetCode(1), "bad");
  EXPECT_EQ(codes.GetCode(2), "self");
  EXPECT_EQ(codes.GetCode(3), "none");
  EXPECT_FALSE(experiment.GetSaveDataOptions().GetSaveOption(QVSaveDataOptions::Save_Header));
  EXPECT_FALSE(experiment.GetSaveDataOptions().GetSaveOption(QVSaveDataOptions::Save_SessionId));
  EXPECT_EQ(experiment.GetSensorPatch().GetSensorPatchPosX(), 17) << "an empty field keeps the old value";
  EXPECT_EQ(experiment.GetSensorPatch().GetSensorPatchPosY(), -30);
}

// A sensor field takes whole numbers only: typed, "1,5" loses its comma and
// is stored as the 15 it shows; pasted, it is refused at OK with the
// toolkit's words, and the dialog stays open until the field holds a number.
TEST_F(OptionsDialogTest, SensorFieldsTakeWholeNumbersOnly) {
  Open();
  experiment.GetSensorPatch().SetSensorPatchPosY(4);
  MessageBoxes answers(wxID_NO);
  wxString typed;
  bool openAfterRefusal = false;
  const int result = Run([&] {
    auto* x = Control<wxTextCtrl>(QVOptionsDlg::ID_SENSOR_X);
    auto* y = Control<wxTextCtrl>(QVOptionsDlg::ID_SENSOR_Y);
    ShowPageOf(x);
    // TypeInto is called directly because Type would wait for the field to read "1,5", which it
    // never does.
    testkit::TypeInto(x, "1,5");
    typed = x->GetValue();
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it is not deleted here. The clipboard
    // is closed before the paste so that the text field can open it.
    wxTheClipboard->SetData(new wxTextDataObject("1,5"));
    wxTheClipboard->Close();
    // The click gives the Y field the keyboard focus, and selecting everything makes the paste
    // replace the old 4 instead of adding to it.
    testkit::Click(y);
    y->SelectAll();
    testkit::PressKey('V', wxMOD_CONTROL);
    EXPECT_EQ(y->GetValue(), "1,5");
    Press(dialog->FindWindow(wxID_OK));
    // Read right after the first OK, since the second one closes the dialog. IsModal stays true as
    // long as nothing has ended the modal loop.
    openAfterRefusal = dialog->IsModal();
    testkit::TypeInto(y, "-12");
    Press(dialog->FindWindow(wxID_OK));
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(typed, "15");
  EXPECT_TRUE(openAfterRefusal);
  const std::vector<std::string> messages = answers.Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), "'1,5' should be numeric.");
  // The refusal must be reported once, not once per check that notices it. Other messages may
  // follow from the second OK, so only copies of the first one are counted.
  EXPECT_EQ(std::count(messages.begin(), messages.end(), messages.front()), 1);
  EXPECT_EQ(experiment.GetSensorPatch().GetSensorPatchPosX(), 15);
  EXPECT_EQ(experiment.GetSensorPatch().GetSensorPatchPosY(), -12);
}

TEST_F(OptionsDialogTest, TypedFolderNameChoosesTheSubfolderAndThePathStaysPut) {
  Open();
  bool subfolder = false;
  std::vector<wxString> paths;
  Run([&] {
    ClickMarkOf(QVOptionsDlg::ID_FOLDER_EXPERIMENT);
    UpdateUi();
    // No subfolder button is clicked here. The experiment's own folder was chosen just before, so
    // the subfolder button can only be on because a name was typed.
    Type(QVOptionsDlg::ID_FOLDER_NAME, "Data");
    subfolder = Control<wxRadioButton>(QVOptionsDlg::ID_FOLDER_SUBFOLDER)->GetValue();
    // A path that was rebuilt from its own last text would grow on each update pass, for instance
    // by another "/Data". Twenty readings that equal the first rule that out.
    for (int i = 0; i < 20; ++i) {
      UpdateUi();
      paths.push_back(Control<wxTextCtrl>(QVOptionsDlg::ID_FOLDER_PATH)->GetValue());
    }
    Press(dialog->FindWindow(wxID_CANCEL));
  });
  EXPECT_TRUE(subfolder);
  ASSERT_FALSE(paths.empty());
  // Only the frame of the path is fixed, a "$(" at the start and ")/Data" at the end; the text
  // between the parentheses is left open.
  EXPECT_TRUE(paths.front().EndsWith(")/Data")) << paths.front();
  EXPECT_TRUE(paths.front().StartsWith("$(")) << paths.front();
  for (const wxString& path : paths) EXPECT_EQ(path, paths.front());
}

TEST_F(OptionsDialogTest, AMissingOtherFolderIsConfirmedCreatedOrReported) {
  // This is a plain file, so no folder can be made beneath it. The "uncreatable" case asks for a
  // path below it and gets ENOTDIR from the system, whatever rights the test runs with.
  const std::string blocker = folder.Sub("a file");
  testkit::WriteFile(blocker, "in the way");
  // `answer` is the button given to the question, `closes` tells whether OK then ends the dialog,
  // and `created` whether the folder exists afterwards. Agreeing is not enough to close: the
  // uncreatable folder is answered Yes and still keeps the dialog open.
  struct Case {
    const char* what;
    std::string chosen;
    int answer;
    bool closes;
    bool created;
  };
  const Case cases[] = {
      {"cancelled", folder.Sub("new/cancelled"), wxID_CANCEL, false, false},
      {"created", folder.Sub("new/made/here"), wxID_YES, true, true},
      {"uncreatable", blocker + "/sub", wxID_YES, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case loads the document again, which resets the colour to one that is not black. A
    // black background afterwards can only have been written by OK.
    Open(R"(, "background": "#102030")");
    std::vector<std::string> questions;
    testkit::LogRecorder log;
    // The options dialog is modal too and passes through this callback. wxID_NONE leaves it
    // running for its steps, while message dialogs get the answer of the case.
    testkit::ModalDialogRecorder answers([&](wxDialog* shown) {
      if (dynamic_cast<wxMessageDialogBase*>(shown)) return c.answer;
      return static_cast<int>(wxID_NONE);
    });
    bool stillOpen = false;
    int pageAfter = -1;
    Run([&] {
      ClickMarkOf(QVOptionsDlg::ID_BACKGROUND_BLACK);
      ClickMarkOf(QVOptionsDlg::ID_FOLDER_ANOTHER);
      UpdateUi();
      // What "Select Folder..." does with the folder chosen.
      dialog->SetFolderPath(c.chosen);
      UpdateUi();
      Press(dialog->FindWindow(wxID_OK));
      // Both readings are taken before the Cancel below, which would hide whether OK had closed
      // the dialog.
      stillOpen = dialog->IsModal();
      pageAfter = dialog->GetBook()->GetSelection();
      // When OK was refused the modal loop is still running, and without this Cancel Run would not
      // return.
      if (stillOpen) Press(dialog->FindWindow(wxID_CANCEL));
    });
    // The recorder sees other windows as well, so the question is picked out by its title.
    for (const auto& shown : answers.Dialogs())
      if (shown.title == "Please Confirm") questions.push_back(shown.message);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "The directory \"" + c.chosen + "\" does not exist.\n\nWould you like Quorvel to create it now?");
    EXPECT_EQ(stillOpen, !c.closes);
    EXPECT_EQ(std::filesystem::is_directory(c.chosen), c.created);
    EXPECT_EQ(experiment.GetBackgroundColour() == *wxBLACK, c.closes) << "nothing is written unless OK went through";
    if (c.closes) {
      EXPECT_EQ(experiment.GetSaveDataOptions().FolderChoice, QVSaveDataOptions::Folder_Another);
      EXPECT_EQ(experiment.GetSaveDataOptions().FolderPath, c.chosen);
    }
    if (std::string(c.what) == "uncreatable") {
      EXPECT_EQ(log.Texts(wxLOG_Error),
                std::vector<std::string>{"The folder \"" + c.chosen + "\" could not be created: " + std::strerror(ENOTDIR)});
      // A failed creation leaves the book on the folder page, where the path can be changed.
      EXPECT_EQ(pageAfter, QVOptionsDlg::PAGE_FOLDER);
    }
    dialog->Destroy();
    // Nulling the pointer keeps TearDown from destroying the dialog again. If an assertion leaves
    // the loop early, the pointer is still set and TearDown does the work.
    dialog = nullptr;
  }
}

// A document saved with "Another folder" opens with that folder, and OK
// confirms it as it is: a folder that exists is kept without a question, a
// missing one is named in the question and made.
TEST_F(OptionsDialogTest, AStoredOtherFolderIsConfirmedAsItIs) {
  struct Case {
    const char* what;
    std::string stored;
    bool asked;
  };
  const std::string existing = folder.Sub("results");
  std::filesystem::create_directories(existing);
  const Case cases[] = {
      {"existing", existing, false},
      {"missing", folder.Sub("later/results"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string saved = folder.Sub(std::string(c.what) + ".qv6");
    {
      // The experiment that writes the file ends with this block, so whatever `reopened` knows of
      // the folder has come from the saved document.
      QVExperiment setting;
      fixturedoc::Open(setting, R"({"name": "Options"})", saved);
      setting.GetSaveDataOptions().FolderChoice = QVSaveDataOptions::Folder_Another;
      setting.GetSaveDataOptions().FolderPath = wxString::FromUTF8(c.stored);
      setting.SaveToFile(wxString::FromUTF8(saved));
    }
    QVExperiment reopened;
    reopened.LoadFromFile(wxString::FromUTF8(saved));
    reopened.SetFilename(wxString::FromUTF8(saved));
    dialog = new QVOptionsDlg(nullptr, &reopened);
    testkit::ModalDialogRecorder answers([](wxDialog* shown) {
      return dynamic_cast<wxMessageDialogBase*>(shown) ? static_cast<int>(wxID_YES) : static_cast<int>(wxID_NONE);
    });
    wxString path;
    bool anotherOn = false;
    const int result = Run([&] {
      UpdateUi();
      path = Control<wxTextCtrl>(QVOptionsDlg::ID_FOLDER_PATH)->GetValue();
      anotherOn = Control<wxRadioButton>(QVOptionsDlg::ID_FOLDER_ANOTHER)->GetValue();
      Press(dialog->FindWindow(wxID_OK));
      // Ends the loop if OK was refused, so that a failure shows up as a wrong result and not as a
      // hanging test.
      if (dialog->IsModal()) Press(dialog->FindWindow(wxID_CANCEL));
    });
    std::vector<std::string> messages;
    for (const auto& shown : answers.Dialogs())
      if (!shown.message.empty()) messages.push_back(shown.message);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(anotherOn);
    EXPECT_EQ(path.utf8_string(), c.stored);
    // For the existing folder, the list is expected to be empty. The text after << is evaluated
    // only on failure, so front() is never called on an empty list.
    if (c.asked)
      EXPECT_EQ(messages, std::vector<std::string>{"The directory \"" + c.stored +
                                                   "\" does not exist.\n\nWould you like Quorvel to create it now?"});
    else
      EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_TRUE(std::filesystem::is_directory(c.stored));
    EXPECT_EQ(reopened.GetSaveDataOptions().FolderChoice, QVSaveDataOptions::Folder_Another);
    EXPECT_EQ(reopened.GetSaveDataOptions().FolderPath.utf8_string(), c.stored);
    // `reopened` ends with this round of the loop, so its dialog has to be destroyed here and
    // cannot wait for TearDown.
    dialog->Destroy();
    dialog = nullptr;
  }
}

TEST_F(OptionsDialogTest, AnUnsavedExperimentSaysTheFolderWaitsForTheSave) {
  // Open is not called, so this experiment has never been given a document on disk.
  dialog = new QVOptionsDlg(nullptr, &experiment);
  MessageBoxes boxes;
  const int result = Run([&] {
    ClickMarkOf(QVOptionsDlg::ID_FOLDER_SUBFOLDER);
    UpdateUi();
    Press(dialog->FindWindow(wxID_OK));
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(boxes.Messages(),
            std::vector<std::string>{"Your experiment has not yet been saved.  The preferred data folder option that "
                                     "you selected will not take effect until the experiment is saved."});
  // The choice is stored at once, although the message says that it takes effect only with the
  // save.
  EXPECT_EQ(experiment.GetSaveDataOptions().FolderChoice, QVSaveDataOptions::Folder_SubfolderOfExperiment);
}

}  // namespace
