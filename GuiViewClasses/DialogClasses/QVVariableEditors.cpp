/*
 * Moves a trial variable's levels between the variable and the controls of one page. Time limits
 * are held as one separated text, so the text itself is the pending state. Colours and locations
 * are rows backed by the editor's own copies in m_levels; the base's adapter passes row actions on
 * to EditItem and FillList, and those edits reach the variable only through StoreValues.
 * LoadValues comes first in either case, since StoreValues makes the variable match what the page
 * or m_levels holds.
 */
#include "GuiViewClasses/DialogClasses/QVVariableEditors.h"

#include "GuiViewClasses/DialogClasses/QVEditColorValueDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditLocationValueDlg.h"
#include "GuiViewClasses/DialogClasses/TrialVariableRules.h"
#include "UserInterface/UtilityClasses/WindowDestroyerAtScopeExit.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace Quorvel {

using Halvorn::Var::SingleLevel;

constexpr long kValueDialogStyle = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

// Time limits

QVIntVariableEditor::QVIntVariableEditor(wxWindow* page, wxTextCtrl* text)
    : QVVariableEditorBase(page), m_text(text), m_separator(',') {}

// Levels 10, 20 and 30 become "10,20,30"; a variable without levels gives an empty text.
void QVIntVariableEditor::LoadValues(Halvorn::Var::Variable* variable) {
  wxString text;
  for (const SingleLevel* level : variable->GetValueList()) {
    if (!text.empty()) text += m_separator;
    text += level->GetValueAsText();
  }
  // ChangeValue, unlike SetValue, sends no text event, so loading does not look like typing.
  m_text->ChangeValue(text);
}

bool QVIntVariableEditor::StoreValues(Halvorn::Var::Variable* variable) {
  // The whole text is read before the variable is touched, so a refusal on the last piece still
  // leaves every level as it was.
  const IntegerLevelsReading reading = ReadIntegerLevels(m_text->GetValue(), m_separator);
  if (!reading.Accepted()) {
    wxMessageBox(wxString::Format(_("The time limit \"%s\" is not a whole number from -2147483648 to 2147483647.\n"
                                    "Type the integer values separated by a comma, e.g. \"10,20,30\"."),
                                  reading.refusedPiece),
                 "Quorvel", wxOK | wxICON_ERROR, m_page);
    return false;
  }
  // The levels are positional: the one at each position stays, taking the
  // value typed there, so that rules naming it by position still do.
  const int count = static_cast<int>(reading.values.size());
  while (variable->GetLevelCount() > count) variable->DeleteLevelAt(variable->GetLevelCount() - 1);
  while (variable->GetLevelCount() < count) variable->AddLevel(variable->CreateLevel(variable->GetLevelCount()));
  // Both lists now have the same length: with 10, 20, 30 stored and "5,6" typed, the third level
  // is gone and the other two become 5 and 6. A level of another type fails the cast and is left
  // alone.
  for (int position = 0; position < count; ++position)
    if (auto* number = dynamic_cast<Halvorn::Var::IntSingleLevel*>(variable->GetValueList()[position]))
      number->SetValue(reading.values[position]);
  return true;
}

// Colours

bool QVColorVariableEditor::EditItem(int index) {
  // A null level stands for "add" from here on; the new one is made only after OK, so cancelling
  // leaves nothing to undo.
  Halvorn::Var::ColorSingleLevel* level = index == -1 ? nullptr : m_levels[index];
  const wxString currentName = level ? level->GetName() : wxString();
  // The level's own name is left out of the names in use, so it does not clash with itself.
  auto* dialog = new QVEditColorValueDlg(m_page, GetNamesInUseExcept(currentName), 10096, _("Dialog"),
                                         wxDefaultPosition, wxSize(400, 300), kValueDialogStyle);
  WindowDestroyerAtScopeExit destroyer(dialog);
  if (level) {
    dialog->m_nameText = currentName;
    dialog->SetColour(level->GetColour());
  }
  if (dialog->ShowModal() != wxID_OK) return false;
  if (!level) {
    level = new Halvorn::Var::ColorSingleLevel(0);
    m_levels.push_back(level);
  }
  // A new level already belongs to m_levels here, and the base's destructor deletes it.
  level->SetName(dialog->m_nameText);
  level->SetColour(dialog->GetColour());
  return true;
}

void QVColorVariableEditor::FillList() {
  FillRows([this](const Halvorn::Var::ColorSingleLevel& level) {
    m_list->AppendColor(level.GetName(), level.GetColour());
  });
}

// Locations

bool QVLocationVariableEditor::EditItem(int index) {
  Halvorn::Var::LocationSingleLevel* level = index == -1 ? nullptr : m_levels[index];
  const wxString currentName = level ? level->GetName() : wxString();
  auto* dialog = new QVEditLocationValueDlg(m_page, GetNamesInUseExcept(currentName), 10114,
                                            _("Enter New Location"), wxDefaultPosition, wxDefaultSize,
                                            kValueDialogStyle);
  WindowDestroyerAtScopeExit destroyer(dialog);
  if (level) {
    dialog->m_xText = wxString::Format("%d", level->GetX());
    dialog->m_yText = wxString::Format("%d", level->GetY());
    dialog->m_nameText = currentName;
  }
  // OK with an empty name ends like a cancel, with nothing added or changed.
  if (dialog->ShowModal() != wxID_OK || dialog->m_nameText.empty()) return false;
  // The dialog lets only whole signed 32-bit numbers through.
  int x = 0, y = 0;
  // Both coordinates are parsed before a level is created or altered, so a failure cannot leave
  // half a location behind.
  if (!ReadWholeSigned32(dialog->m_xText, &x) || !ReadWholeSigned32(dialog->m_yText, &y)) {
    wxLogError(_("The location \"%s\" needs whole numbers of pixels."), dialog->m_nameText);
    return false;
  }
  if (!level) {
    level = new Halvorn::Var::LocationSingleLevel(0);
    m_levels.push_back(level);
  }
  level->SetName(dialog->m_nameText);
  level->SetX(x);
  level->SetY(y);
  return true;
}

// Rows follow the order of m_levels, which is what lets EditItem use a row number as its index.
void QVLocationVariableEditor::FillList() {
  FillRows([this](const Halvorn::Var::LocationSingleLevel& level) { m_list->Append(level.GetName()); });
}

}  // namespace Quorvel
