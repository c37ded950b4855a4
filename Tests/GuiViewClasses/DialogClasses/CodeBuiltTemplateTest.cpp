// What the code-built editor template remembers between editors.
#include "EditorTestSupport.h"

#include "GuiViewClasses/DialogClasses/QVEditElementBaseDlgNoXRCT.h"
#include "QVTrialVariable.h"

#include <wx/notebook.h>
#include <wx/panel.h>

using namespace Quorvel;
using namespace editortest;

namespace {

// A code-built editor with two notebook pages.
class TwoPageEditor : public QVEditElementEndInsertDlgNoXRCT<QVTrialVariable> {
 public:
  TwoPageEditor(QVExperiment* experiment, wxWindow* owner, bool creatingNew)
      : QVEditElementEndInsertDlgNoXRCT(experiment, owner, creatingNew, false) {
    Create(nullptr, wxID_ANY, "Two pages");
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* name = new wxTextCtrl(this, wxID_ANY);
    name->SetName("text_name");
    top->Add(name, 0, wxEXPAND | wxALL, 5);
    notebook = new wxNotebook(this, wxID_ANY);
    notebook->SetName("notebook");
    notebook->AddPage(new wxPanel(notebook), "First");
    notebook->AddPage(new wxPanel(notebook), "Second");
    top->Add(notebook, 1, wxEXPAND);
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    auto* ok = new wxButton(this, wxID_OK, "OK");
    top->Add(cancel);
    top->Add(ok);
    SetSizerAndFit(top);
    SetCommonControls(name, notebook, ok, cancel, nullptr, nullptr, nullptr, false);
  }
  wxString GetPersistenceName() override { return "TwoPageEditor"; }
  void SetDerivedDialogValues() override {}

  wxNotebook* notebook;
};

// The page that the user last looked at in an editor of a kind is where the
// next one opens, whether the first closed with OK or with Cancel.
TEST(CodeBuiltTemplate, OpensOnThePreviousEditorsPageAlsoAfterCancel) {
  InitXrcResources();
  QVExperiment experiment;
  auto* variable = new QVTrialVariable(&experiment);
  variable->SetName("Colour");
  experiment.GetElementsOfType(QVElementType_TrialVariable)->InsertElement(variable, -1);
  OwnerFrame owner;
  owner.Fill(experiment, QVElementType_TrialVariable, 0);

  std::vector<int> openedOn;
  // Each editor notes the page it opened on, shows `next` and closes with the button.
  auto runEditor = [&](bool creatingNew, int next, int button) {
    auto* editor = new TwoPageEditor(&experiment, owner.list, creatingNew);
    const int result = RunModal(editor, {[&] {
                                  openedOn.push_back(editor->notebook->GetSelection());
                                  editor->notebook->SetSelection(static_cast<size_t>(next));
                                  testkit::PumpEvents(std::chrono::milliseconds(100));
                                  Press(editor->FindWindow(button));
                                }});
    editor->Destroy();
    return result;
  };
  EXPECT_EQ(runEditor(true, 1, wxID_CANCEL), wxID_CANCEL);
  EXPECT_EQ(runEditor(false, 0, wxID_CANCEL), wxID_CANCEL);
  EXPECT_EQ(runEditor(false, 1, wxID_OK), wxID_OK);
  EXPECT_EQ(runEditor(true, 1, wxID_CANCEL), wxID_CANCEL);
  EXPECT_EQ(openedOn, (std::vector<int>{0, 1, 0, 1}));
}

}  // namespace
