/*
 * Creates the shared controls of an element editor from top to bottom: name row, notebook with its
 * description page, button row. Each control is made as a child of the dialog or of the page, put
 * into a sizer, and its pointer is kept in the returned struct for the caller to wire up. The
 * pointers do not own anything; the dialog destroys its children.
 */
#include "GuiViewClasses/DialogClasses/CodeBuiltEditorLayout.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Quorvel {

CodeBuiltEditorLayout BuildCodeBuiltEditorLayout(wxDialog* dialog, const wxString& nameLabel, int okPrevId,
                                                 int okNextId) {
  CodeBuiltEditorLayout layout;
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(new wxStaticText(dialog, 5105, nameLabel), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  layout.name = new wxTextCtrl(dialog, wxID_ANY, wxString(), wxDefaultPosition, wxSize(240, -1));
  layout.name->SetName("text_name");
  nameRow->Add(layout.name, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  top->Add(nameRow, 0, wxEXPAND | wxALL, 5);

  auto* notebook = new wxNotebook(dialog, wxID_ANY);
  notebook->SetName("notebook");
  // The page must be a child of the notebook, and the description controls children of the page,
  // or AddPage could not show them together.
  auto* page = new wxPanel(notebook);
  auto* pageSizer = new wxBoxSizer(wxVERTICAL);
  pageSizer->Add(new wxStaticText(page, 5105, _("Description:")), 0, wxALL, 5);
  layout.notes = new wxTextCtrl(page, wxID_ANY, wxString(), wxDefaultPosition, wxSize(320, 120), wxTE_MULTILINE);
  layout.notes->SetName("edit_notes");
  pageSizer->Add(layout.notes, 1, wxEXPAND | wxALL, 5);
  page->SetSizer(pageSizer);
  notebook->AddPage(page, _("Description"));
  layout.notebook = notebook;
  top->Add(notebook, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  layout.okPrev = new wxButton(dialog, okPrevId, _("<< OK, Prev"));
  layout.okPrev->SetName("ID_OK_PREV");
  layout.cancel = new wxButton(dialog, wxID_CANCEL, _("Cancel"));
  layout.ok = new wxButton(dialog, wxID_OK, _("OK"));
  layout.ok->SetDefault();
  layout.okNext = new wxButton(dialog, okNextId, _("OK, Next >>"));
  layout.okNext->SetName("ID_OK_NEXT");
  // The order in this list is the order on screen, from left to right.
  for (wxButton* button : {layout.okPrev, layout.cancel, layout.ok, layout.okNext}) buttons->Add(button, 0, wxALL, 5);
  layout.buttons = buttons;
  top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

  // Comes last because the fit measures what the sizers hold at this moment; controls added later
  // need another fit.
  dialog->SetSizerAndFit(top);
  return layout;
}

}  // namespace Quorvel
