#pragma once
// Driving modal element editors from inside their modal loops, and the
// owner lists and experiments they edit.
#include "FixtureDocuments.h"
#include "Kit/LogRecorder.h"
#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"
#include "Kit/TempFolder.h"

#include "GuiViewClasses/DialogClasses/XrcResources.h"
#include "Minimal_QVElement.h"
#include "QVExperiment.h"
#include "QVSimpleListView.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace editortest {

// Queues the steps to run one after another inside the dialog's modal loop,
// once it has started; a dialog still open after the last step fails the
// test and is ended.
inline void DriveModal(wxDialog* dialog, std::vector<std::function<void()>> steps) {
  auto queue = std::make_shared<std::deque<std::function<void()>>>(steps.begin(), steps.end());
  auto runNext = std::make_shared<std::function<void()>>();
  *runNext = [dialog, queue, weak = std::weak_ptr<std::function<void()>>(runNext)]() {
    if (!dialog->IsModal()) return;
    if (queue->empty()) {
      ADD_FAILURE() << "the editor is still open after its last step";
      dialog->EndModal(wxID_ABORT);
      return;
    }
    std::function<void()> step = queue->front();
    queue->pop_front();
    step();
    if (auto next = weak.lock()) dialog->CallAfter([next] { (*next)(); });
  };
  dialog->CallAfter([runNext] { (*runNext)(); });
}

// Shows the dialog modally as the launchers do, driven by the steps.
inline int RunModal(wxDialog* dialog, std::vector<std::function<void()>> steps) {
  DriveModal(dialog, std::move(steps));
  dialog->InitDialog();
  const int result = dialog->ShowModal();
  return result;
}

using testkit::Press;
using testkit::ShowPage;

inline wxButton* ButtonNamed(wxWindow* dialog, const char* name) {
  return dynamic_cast<wxButton*>(wxWindow::FindWindowByName(name, dialog));
}

inline wxTextCtrl* NameField(wxWindow* dialog) {
  return dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("text_name", dialog));
}

// The notebook that holds the editor's pages.
inline wxNotebook* Notebook(wxWindow* editor) {
  auto* book = dynamic_cast<wxNotebook*>(wxWindow::FindWindowByName("notebook", editor));
  EXPECT_NE(book, nullptr) << "no notebook";
  return book;
}

// Keep-inserting as a user works it, in an editor opened on a new element:
// each name typed into the name field and OK pressed, which stores the
// element and starts over on another; then Cancel. Returns the editor's result.
inline int InsertEachInTurn(wxDialog* editor, const std::vector<wxString>& names,
                            const std::function<wxTextCtrl*(wxWindow*)>& nameField = NameField) {
  std::vector<std::function<void()>> steps;
  for (const wxString& name : names)
    steps.push_back([editor, name, nameField] {
      testkit::TypeInto(nameField(editor), name);
      Press(editor->FindWindow(wxID_OK));
    });
  steps.push_back([editor] { Press(editor->FindWindow(wxID_CANCEL)); });
  return RunModal(editor, std::move(steps));
}

// Where the keyboard focus is, as a test names it: "grid" anywhere inside a
// grid, else the label of the window that has it, else its name.
inline std::string FocusName() {
  for (wxWindow* window = wxWindow::FindFocus(); window; window = window->GetParent())
    if (dynamic_cast<wxGrid*>(window)) return "grid";
  wxWindow* focus = wxWindow::FindFocus();
  if (!focus) return "nothing";
  return std::string((focus->GetLabel().empty() ? focus->GetName() : focus->GetLabel()).utf8_str());
}

// The keys a user leaves a grid with, after clicking its cell: Tab, then
// Shift+Tab twice, each followed by where the focus went; then a click on the
// cell again and Return, which is to press the dialog's default button.
inline std::vector<std::string> TabThroughGridThenReturn(wxGrid* grid, int row, int column) {
  const auto clickCell = [grid, row, column] {
    const wxRect cell = grid->CellToRect(row, column);
    testkit::ClickAt(grid->GetGridWindow(), grid->CalcScrolledPosition(cell.GetPosition() + cell.GetSize() / 2));
  };
  std::vector<std::string> focus;
  clickCell();
  focus.push_back(FocusName());
  testkit::PressKey(WXK_TAB);
  focus.push_back(FocusName());
  testkit::PressKey(WXK_TAB, wxMOD_SHIFT);
  focus.push_back(FocusName());
  testkit::PressKey(WXK_TAB, wxMOD_SHIFT);
  focus.push_back(FocusName());
  clickCell();
  testkit::PressKey(WXK_RETURN);
  return focus;
}

// Answers message boxes (by default with OK) and lets every other dialog show.
class MessageBoxes : public testkit::ModalDialogRecorder {
 public:
  explicit MessageBoxes(int answer = wxID_OK)
      : ModalDialogRecorder([answer](wxDialog* dialog) {
          return dynamic_cast<wxMessageDialogBase*>(dialog) ? answer : static_cast<int>(wxID_NONE);
        }) {}
};

// A frame holding the owner list, as the dialog that opens an editor has.
class OwnerFrame {
 public:
  OwnerFrame() : m_frame(new wxFrame(nullptr, wxID_ANY, "Owner")) {
    InitXrcResources();
    list = new QVSimpleListView(m_frame, wxID_ANY);
  }
  ~OwnerFrame() { m_frame->Destroy(); }
  wxFrame* Frame() const { return m_frame; }

  // One row per element of the type, in list order, the element as data.
  void Fill(Quorvel::QVExperiment& experiment, int elementType, int selected) {
    list->Clear();
    Quorvel::QVElementsList* elements = experiment.GetElementsOfType(elementType);
    for (int i = 0; i < elements->GetCount(); ++i) list->AppendWithData(elements->GetAt(i)->GetName(), elements->GetAt(i));
    list->SetSelection(selected);
  }

  QVSimpleListView* list;

 private:
  wxFrame* m_frame;
};

// An experiment made by the fixture tool from the description and loaded,
// unmodified, from its document; the owner list holds its elements of one
// type, the first selected.
class MadeExperiment {
 public:
  MadeExperiment(const std::string& description, int ownerType) {
    InitXrcResources();
    fixturedoc::Make(description, folder.Sub("fixture.qv6"));
    experiment.LoadFromFile(folder.Sub("fixture.qv6"));
    experiment.Modify(false);
    owner.Fill(experiment, ownerType, 0);
  }

  testkit::TempFolder folder;
  Quorvel::QVExperiment experiment;
  OwnerFrame owner;
};

}  // namespace editortest
