/*
 * Builds the parameter edit pages and moves values between their controls and m_record, the page's
 * own record. Construction creates the window and then the controls, which PageRows stacks from
 * top to bottom. After that a caller hands over a record with SetOrderForm, shows it with
 * TransferOrderFormToGui and collects the edits with CommitGuiStateToOrderForm, which returns the
 * record by value and reports success through ok. ParameterRules decides which names and numbers
 * pass, and refusals reach the user through wxLogError.
 */
#include "GuiViewClasses/DialogClasses/Parameters/ParamEditPanels.h"

#include "GuiViewClasses/DialogClasses/Parameters/ParameterRules.h"

#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace Quorvel {

namespace {

const wxColour kGrey(128, 128, 128);

wxString AsText(int number) { return wxString::Format("%d", number); }

// An empty field reads as 0 and is not refused here, so a page can't tell it from a typed 0.
int NumberIn(const wxTextCtrl* field) { return ParameterRules::ReadNumberField(field->GetValue()); }

// A validator that refuses each of `characters` as it is typed. The toolkit
// filters typed characters by its character list; the one-character strings
// of the exclude list say the same for whole texts.
wxTextValidator ExcludingValidator(long style, const wxString& characters) {
  // The caller's style adds a filter of its own to the two exclude lists: names pass 0, number
  // fields the numeric filter.
  wxTextValidator validator(style | wxFILTER_EXCLUDE_LIST | wxFILTER_EXCLUDE_CHAR_LIST);
  wxArrayString excludes;
  for (const wxUniChar c : characters) excludes.Add(wxString(c));
  validator.SetExcludes(excludes);
  validator.SetCharExcludes(characters);
  return validator;
}

// Builds a page's rows, top to bottom, into its inner panel.
class PageRows {
 public:
  // The page's sizer holds just the inner panel, and the inner panel's sizer holds the rows. The
  // windows belong to their parents and the sizers to their windows, so a PageRows can be a local
  // that ends with CreateControls.
  PageRows(wxPanel* page, wxWindowID innerId, int border = wxLEFT | wxRIGHT) {
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(pageSizer);
    m_inner = new wxPanel(page, innerId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    pageSizer->Add(m_inner, 1, wxEXPAND | border, 5);
    m_rows = new wxBoxSizer(wxVERTICAL);
    m_inner->SetSizer(m_rows);
  }

  wxPanel* Inner() const { return m_inner; }
  wxBoxSizer* Rows() const { return m_rows; }

  void Label(const wxString& text) {
    m_rows->Add(new wxStaticText(m_inner, wxID_STATIC, text), 0, wxTOP, 5);
  }
  // A label row, then a field row under it.
  wxTextCtrl* LabelledField(const wxString& label, wxWindowID id, const wxString& initial) {
    Label(label);
    auto* field = new wxTextCtrl(m_inner, id, initial);
    m_rows->Add(field, 0, wxEXPAND | wxTOP, 2);
    return field;
  }
  // Created unticked.
  wxCheckBox* CheckBox(wxWindowID id, const wxString& label) {
    // The box is in no sizer yet: the caller has to place it, as SaveRow does itself and NumberRow
    // does with its lead.
    return new wxCheckBox(m_inner, id, label, wxDefaultPosition, wxDefaultSize, wxCHK_2STATE);
  }
  // A check box or label, then a number field of that width, on one row.
  wxTextCtrl* NumberRow(wxWindow* lead, wxWindowID id, const wxString& initial, int width) {
    // The lead must be a child of Inner(), since the row becomes part of that panel's sizer.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(lead, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    auto* field = new wxTextCtrl(m_inner, id, initial, wxDefaultPosition, wxSize(width, -1));
    // The numeric filter alone would also admit a plus sign, an exponent and decimal marks. The
    // minus sign is not excluded, so negative numbers can be typed.
    field->SetValidator(ExcludingValidator(wxFILTER_NUMERIC, "+e,."));
    row->Add(field, 0, wxALIGN_CENTER_VERTICAL);
    m_rows->Add(row, 0, wxTOP, 5);
    return field;
  }
  wxCheckBox* SaveRow(wxWindowID id) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxCheckBox* save = CheckBox(id, _("Save to data file"));
    row->Add(save, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(GreyNote(_(" (adds a column)")), 0, wxALIGN_CENTER_VERTICAL);
    m_rows->Add(row, 0, wxTOP, 8);
    return save;
  }
  wxStaticText* GreyNote(const wxString& text) {
    auto* note = new wxStaticText(m_inner, wxID_STATIC, text);
    note->SetForegroundColour(kGrey);
    return note;
  }
  // The description is last and takes the extra height.
  wxTextCtrl* Description(wxWindowID id, int minimumHeight = -1) {
    Label(_("Description:"));
    auto* field = new wxTextCtrl(m_inner, id, wxString(), wxDefaultPosition, wxSize(-1, minimumHeight),
                                 wxTE_MULTILINE | wxTE_WORDWRAP);
    m_rows->Add(field, 1, wxEXPAND | wxTOP | wxBOTTOM, 2);
    return field;
  }

 private:
  wxPanel* m_inner;
  wxBoxSizer* m_rows;
};

}  // namespace

// Replaces the record only. The controls keep showing the old values until TransferOrderFormToGui
// runs, and a commit before that would write them into the new record.
void ParamEditPanelBase::SetOrderForm(OrderFormForParameterCreation record) { m_record = record; }

// The name as last set or committed; while the user is typing it can differ from GetNameFieldText.
wxString ParamEditPanelBase::GetStoredParamName() { return m_record.name; }

// NoParamInfoPanel attaches no name field, so the pointer can be null here and the answer is then
// an empty string.
wxString ParamEditPanelBase::GetNameFieldText() { return m_nameField ? m_nameField->GetValue() : wxString(); }

void ParamEditPanelBase::SetStoredParamName(wxString name) { m_record.name = name; }

// Needs an attached name field, unlike GetNameFieldText and SelectAllOfNameField, which allow for
// none.
bool ParamEditPanelBase::TrimAndCheckIfParamNameIsReserved() {
  const wxString trimmed = ParameterRules::TrimTrailingWhiteSpace(m_nameField->GetValue());
  const wxString refusal = ParameterRules::NameRefusal(trimmed);
  if (!refusal.empty()) wxLogError("%s", refusal);
  // Written back even after a refusal, so a name of blanks leaves the field empty. Callers that
  // read the field afterwards get the trimmed name.
  m_nameField->SetValue(trimmed);
  return refusal.empty();
}

void ParamEditPanelBase::AttachNameControl(wxTextCtrl* nameField) {
  m_nameField = nameField;
  // The validator acts on typing; a name put in with SetValue is not filtered by it.
  m_nameField->SetValidator(ExcludingValidator(0, ParameterRules::ExcludedNameCharacters()));
}

void ParamEditPanelBase::SelectAllOfNameField() {
  if (m_nameField) m_nameField->SelectAll();
}

// Called from the derived constructors, not the base one: only there does the virtual
// CreateControls reach the page's own version.
bool ParamEditPanelBase::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                long style) {
  if (!wxPanel::Create(parent, id, pos, size, style, wxPanelNameStr)) return false;
  // The window must exist first, as the controls need it for a parent. CreateControls must also
  // give the page a sizer, which PageRows does, because the next line uses it unchecked.
  CreateControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  return true;
}

void ParamEditPanelBase::TransferSharedFieldsToGui(wxCheckBox* save, wxTextCtrl* description) {
  // SetValue sends a text event just as typing does, so a handler for such events also runs when a
  // record is loaded.
  m_nameField->SetValue(m_record.name);
  save->SetValue(m_record.saveToDataFile);
  description->SetValue(m_record.description);
}

bool ParamEditPanelBase::CommitSharedFields(wxCheckBox* save, wxTextCtrl* description) {
  const bool ok = TrimAndCheckIfParamNameIsReserved();
  // After a refusal the record keeps its former name but still takes the new save flag and
  // description.
  if (ok) m_record.name = m_nameField->GetValue();
  m_record.saveToDataFile = save->GetValue();
  m_record.description = description->GetValue();
  return ok;
}

// The page of no parameter.

wxIMPLEMENT_DYNAMIC_CLASS(NoParamInfoPanel, wxPanel);
// Both macros name wxPanel as the parent because ParamEditPanelBase declares neither class
// information nor an event table. The other pages do the same.
wxBEGIN_EVENT_TABLE(NoParamInfoPanel, wxPanel)
wxEND_EVENT_TABLE()

NoParamInfoPanel::NoParamInfoPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style) {
  Create(parent, id, pos, size, style);
}

void NoParamInfoPanel::CreateControls() {
  PageRows rows(this, 10119, wxALL);
  // The two spacers share the height the text leaves in the ratio 1 to 3: of 400 pixels, 100 go
  // above the text and 300 below.
  rows.Rows()->Add(5, 5, 1);
  auto* text = new wxStaticText(
      rows.Inner(), wxID_STATIC,
      _("No parameters currently exist. To create a parameter, click the add button at the bottom left."));
  text->Wrap(320);
  rows.Rows()->Add(text, 0, wxEXPAND);
  rows.Rows()->Add(5, 10, 3);
}

// There is nothing to edit, so the record goes back as it was set and the commit can't fail.
OrderFormForParameterCreation NoParamInfoPanel::CommitGuiStateToOrderForm(bool& ok) {
  ok = true;
  return m_record;
}

// Text parameters.

wxIMPLEMENT_DYNAMIC_CLASS(TextParamEditPanel, wxPanel);
wxBEGIN_EVENT_TABLE(TextParamEditPanel, wxPanel)
wxEND_EVENT_TABLE()

TextParamEditPanel::TextParamEditPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style) {
  // Init has to come before Create: run afterwards, it would null the pointers that CreateControls
  // has just stored.
  Init();
  Create(parent, id, pos, size, style);
}

void TextParamEditPanel::CreateControls() {
  PageRows rows(this, ID_INNER);
  AttachNameControl(rows.LabelledField(_("Text Parameter Name:"), ID_NAME, wxString()));
  m_initialText = rows.LabelledField(_("Initial Text:"), ID_INITIAL_TEXT, wxString());
  m_save = rows.SaveRow(ID_SAVE);
  m_description = rows.Description(ID_DESCRIPTION);
}

void TextParamEditPanel::TransferOrderFormToGui() {
  TransferSharedFieldsToGui(m_save, m_description);
  m_initialText->SetValue(m_record.initialText);
}

OrderFormForParameterCreation TextParamEditPanel::CommitGuiStateToOrderForm(bool& ok) {
  ok = CommitSharedFields(m_save, m_description);
  // Stored even when the name was refused; the caller learns of the refusal from ok alone.
  m_record.initialText = m_initialText->GetValue();
  return m_record;
}

// Counters.

wxIMPLEMENT_DYNAMIC_CLASS(CounterParamEditPanel, wxPanel);
wxBEGIN_EVENT_TABLE(CounterParamEditPanel, wxPanel)
wxEND_EVENT_TABLE()

CounterParamEditPanel::CounterParamEditPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style) {
  Init();
  Create(parent, id, pos, size, style);
}

void CounterParamEditPanel::CreateControls() {
  PageRows rows(this, ID_INNER);
  // Counter 1 is just the text at creation; TransferOrderFormToGui replaces it with the record's
  // name.
  AttachNameControl(rows.LabelledField(_("Counter Parameter Name:"), ID_NAME, _("Counter 1")));
  m_initialValue = rows.NumberRow(new wxStaticText(rows.Inner(), wxID_STATIC, _("Initial value:")),
                                  ID_INITIAL_VALUE, "0", 65);
  // Each box is created before its field, which also puts it first in the tab order.
  m_hasMinimum = rows.CheckBox(ID_HAS_MINIMUM, _("Has a minimum value of"));
  m_minimum = rows.NumberRow(m_hasMinimum, ID_MINIMUM, "100", 65);
  m_hasMaximum = rows.CheckBox(ID_HAS_MAXIMUM, _("Has a maximum value of"));
  m_maximum = rows.NumberRow(m_hasMaximum, ID_MAXIMUM, "100", 65);
  m_save = rows.SaveRow(ID_SAVE);
  m_description = rows.Description(ID_DESCRIPTION, 50);
}

void CounterParamEditPanel::TransferOrderFormToGui() {
  TransferSharedFieldsToGui(m_save, m_description);
  m_initialValue->SetValue(AsText(m_record.initialValue));
  m_hasMinimum->SetValue(m_record.hasMinimum);
  m_hasMaximum->SetValue(m_record.hasMaximum);
  // The limits are shown even when their boxes are unticked, so a stored number is there again
  // when the box is ticked.
  m_minimum->SetValue(AsText(m_record.minimum));
  m_maximum->SetValue(AsText(m_record.maximum));
}

// Unlike the other pages, a refused counter stores nothing at all.
OrderFormForParameterCreation CounterParamEditPanel::CommitGuiStateToOrderForm(bool& ok) {
  // The name check sets ok first and the loop can only clear it, so one commit reports a bad name
  // and bad numbers together.
  ok = TrimAndCheckIfParamNameIsReserved();
  const int initial = NumberIn(m_initialValue);
  const int minimum = NumberIn(m_minimum);
  const int maximum = NumberIn(m_maximum);
  for (const wxString& refusal : ParameterRules::CounterRefusals(initial, m_hasMinimum->GetValue(), minimum,
                                                                 m_hasMaximum->GetValue(), maximum)) {
    wxLogError("%s", refusal);
    ok = false;
  }
  // With initial value 5 and a ticked minimum of 10, the record is returned just as it was before
  // the commit, old name and description included.
  if (ok) {
    m_record.name = m_nameField->GetValue();
    m_record.initialValue = initial;
    m_record.saveToDataFile = m_save->GetValue();
    m_record.description = m_description->GetValue();
    m_record.hasMinimum = m_hasMinimum->GetValue();
    m_record.minimum = minimum;
    m_record.hasMaximum = m_hasMaximum->GetValue();
    m_record.maximum = maximum;
  }
  return m_record;
}

// Response parameters.

wxIMPLEMENT_DYNAMIC_CLASS(ResponseParamEditPanel, wxPanel);
wxBEGIN_EVENT_TABLE(ResponseParamEditPanel, wxPanel)
wxEND_EVENT_TABLE()

ResponseParamEditPanel::ResponseParamEditPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style) {
  Init();
  Create(parent, id, pos, size, style);
}

void ResponseParamEditPanel::CreateControls() {
  PageRows rows(this, ID_INNER);
  AttachNameControl(rows.LabelledField(_("Response Parameter Name:"), ID_NAME, _("Untitled Response Parameter 1")));
  m_save = rows.SaveRow(ID_SAVE);
  m_description = rows.Description(ID_DESCRIPTION);
}

void ResponseParamEditPanel::TransferOrderFormToGui() { TransferSharedFieldsToGui(m_save, m_description); }

OrderFormForParameterCreation ResponseParamEditPanel::CommitGuiStateToOrderForm(bool& ok) {
  ok = CommitSharedFields(m_save, m_description);
  return m_record;
}

// Timers.

wxIMPLEMENT_DYNAMIC_CLASS(TimerParamEditPanel, wxPanel);
wxBEGIN_EVENT_TABLE(TimerParamEditPanel, wxPanel)
wxEND_EVENT_TABLE()

TimerParamEditPanel::TimerParamEditPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style) {
  Init();
  Create(parent, id, pos, size, style);
}

void TimerParamEditPanel::CreateControls() {
  PageRows rows(this, wxID_ANY);
  AttachNameControl(rows.LabelledField(_("Timer Parameter Name:"), ID_NAME, _("Untitled Timer Parameter 1")));
  // GreyNote only creates the text, so it is added to the rows here. The line breaks are part of
  // the string, as no Wrap call follows.
  rows.Rows()->Add(rows.GreyNote(_("You can start, stop, and reset the\ntimer using a rule or feedback\naction.")), 0,
                   wxTOP, 5);
  m_save = rows.SaveRow(wxID_ANY);
  m_description = rows.Description(wxID_ANY);
}

void TimerParamEditPanel::TransferOrderFormToGui() { TransferSharedFieldsToGui(m_save, m_description); }

// The timer has no settings of its own, so the shared fields make up the whole commit.
OrderFormForParameterCreation TimerParamEditPanel::CommitGuiStateToOrderForm(bool& ok) {
  ok = CommitSharedFields(m_save, m_description);
  return m_record;
}

// Collections of trials.

wxIMPLEMENT_DYNAMIC_CLASS(CollOfTrialsEditPanel, wxPanel);
wxBEGIN_EVENT_TABLE(CollOfTrialsEditPanel, wxPanel)
wxEND_EVENT_TABLE()

CollOfTrialsEditPanel::CollOfTrialsEditPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style) {
  Init();
  Create(parent, id, pos, size, style);
}

void CollOfTrialsEditPanel::CreateControls() {
  PageRows rows(this, ID_INNER);
  AttachNameControl(rows.LabelledField(_("Collection Name:"), ID_NAME, _("Untitled Collection 1")));
  m_limit = rows.CheckBox(ID_LIMIT, _("Limit collection size to"));
  m_size = rows.NumberRow(m_limit, ID_SIZE, wxString(), 50);
  m_save = rows.SaveRow(ID_SAVE);
  m_description = rows.Description(ID_DESCRIPTION);
}

void CollOfTrialsEditPanel::TransferOrderFormToGui() {
  TransferSharedFieldsToGui(m_save, m_description);
  // A stored -1 means no limit: the box is unticked and 20 is shown as a starting value. A stored
  // 50 ticks the box and shows 50.
  const bool limited = m_record.maxCollectionSize != -1;
  m_limit->SetValue(limited);
  m_size->SetValue(limited ? AsText(m_record.maxCollectionSize) : wxString("20"));
}

OrderFormForParameterCreation CollOfTrialsEditPanel::CommitGuiStateToOrderForm(bool& ok) {
  ok = CommitSharedFields(m_save, m_description);
  // Unticking the box drops the typed size, so the next transfer shows 20 again. As on the text
  // page, this is stored whatever the name check says.
  m_record.maxCollectionSize = m_limit->GetValue() ? NumberIn(m_size) : -1;
  return m_record;
}

}  // namespace Quorvel
