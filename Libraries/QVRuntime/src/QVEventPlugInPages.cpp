/*
 * Builds the editor controls for stimulus events and connects them to an event's settings. A page
 * has two halves made separately: a panel, either parsed from XRC for pictures or built in code
 * for the other kinds, and a StimulusEventPage that searches the host's window for that panel's
 * controls. They meet only through window names and ids, so these must agree between the builders
 * and Find. Reload copies an event's values into the controls and StoreIntoInstance copies them
 * back, while a validator on the code field refuses an unusable number.
 */
#include "QVEventPlugInPages.h"

#include "QVEventPlugIns.h"
#include "QVPanelSwitcher.h"
#include "XrcText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>
#include <wx/xrc/xmlres.h>

namespace Quorvel {

namespace {

// Digits only can be typed into the code field. At OK, a field that writes no
// code is refused with the reason while its page is the event's, so that no
// other code than the one shown is stored.
class DigitalOutputCodeValidator : public wxTextValidator {
 public:
  // No string is handed to the base class, so this validator transfers no value itself; the page
  // reads and writes the field.
  DigitalOutputCodeValidator() : wxTextValidator(wxFILTER_DIGITS) {}
  // wxWidgets keeps a clone of the validator given to a control. Without this override the clone
  // would be a plain wxTextValidator and the Validate below would not run.
  wxObject* Clone() const override { return new DigitalOutputCodeValidator(*this); }
  bool Validate(wxWindow* parent) override {
    auto* field = dynamic_cast<wxTextCtrl*>(GetWindow());
    // Passes without a message when there is no text field, when it is disabled or on a page not
    // in view, or when it holds a readable code. The digit filter alone is not enough: it lets
    // through an empty field and numbers above the limit.
    if (!field || !field->IsEnabled() || !IsTheEventsPage(field) || ReadDigitalOutputCode(field->GetValue()))
      return true;
    // Focus and selection are set before the message, so the user can retype the code as soon as
    // it closes.
    field->SetFocus();
    field->SelectAll();
    wxMessageBox(wxString::Format(_("The output code must be a whole number from 0 to %ld."),
                                  kLargestDigitalOutputCode),
                 _("Validation conflict"), wxOK | wxICON_EXCLAMATION, parent);
    return false;
  }

 private:
  // The editor keeps a page for every plug-in; the event's own is the one its switcher shows.
  static bool IsTheEventsPage(wxWindow* field) {
    // Climbs until the parent is a switcher; the window reached is then the whole page, which can
    // be compared with the selected one. With no switcher below the top-level window, the page
    // counts as the event's own.
    for (wxWindow* window = field; window && !window->IsTopLevel(); window = window->GetParent())
      if (auto* switcher = dynamic_cast<QVPanelSwitcher*>(window->GetParent()))
        return switcher->GetPage(switcher->GetSelection()) == window;
    return true;
  }
};

// The picture plug-in's page: where the picture comes from, the file's name,
// and the preview.
std::string PicturePanel() {
  using namespace xrc;
  // The order of the items matters: OnPreview takes index 1 as the list and any other selection as
  // the event's own file.
  const std::string listOrFile =
      Object("wxChoice", "ID_MN_USE_LIST_OR_FILE",
             "<content>" + Property("item", "A picture file") + Property("item", "A stimulus list") + "</content>" +
                 Property("selection", "0"));
  const std::string source =
      Row(SizerItems({Label("Picture from:"), listOrFile, Object("wxChoice", "ID_MN_SELECT_LIST"),
                      Button("ID_BT_EDIT_STIM_LIST", "Edit List..."), Button("ID_BT_CREATE_LIST", "Create List..."),
                      Button("ID_BT_SELECT_FILE", "Select File...")},
                     kInRow, 5));
  const std::string preview =
      Row(SizerItems({Button("ID_BT_PREVIEW", "Preview"),
                      Object("wxCheckBox", "ID_CB_SHOW_GRID", Property("label", "Show a grid in the preview"))},
                     kInRow, 5));
  // The name is the one CreateConfigPanel of the picture plug-in loads. The names of the choice,
  // the preview button and the file label inside are looked up by StimulusEventPage.
  return Object("wxPanel", "panel_picture_event",
                Property("style", "wxTAB_TRAVERSAL") +
                    Column(SizerItem(source, "wxGROW|wxALL", 5) +
                           SizerItem(StaticText("ID_LABEL_FILE", "(No picture selected)"), "wxGROW|wxALL", 10) +
                           SizerItem(preview, "wxALL", 5)));
}

// Sets only the id and leaves the window name at its default, so these buttons can be found by id
// but not by name.
wxButton* AddButton(wxWindow* parent, wxSizer* row, int id, const wxString& label) {
  auto* button = new wxButton(parent, id, label);
  row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  return button;
}

}  // namespace

std::unique_ptr<wxXmlResource> LoadPictureEventResources() {
  return xrc::LoadXrcResources(PicturePanel(), "picture_event_plugin.xrc");
}

// Creates the panel for the kinds without an XRC layout. The parent window owns it, and the
// controls in it belong to the panel. Apart from the middle part and the file button, the layout
// is the same for each kind.
wxWindow* BuildStimulusPanel(wxWindow* parent, StimulusValue value, const wxString& ownChoice) {
  auto* panel = new wxPanel(parent, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* source = new wxBoxSizer(wxHORIZONTAL);
  source->Add(new wxStaticText(panel, wxID_ANY, _("Stimulus from:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  auto* listOrFile = new wxChoice(panel, ID_STIM_USE_LIST_OR_FILE);
  // The own choice has to stay first and the list second, in line with the index test in
  // OnPreview.
  listOrFile->Append(ownChoice);
  listOrFile->Append(_("A stimulus list"));
  listOrFile->SetSelection(0);
  source->Add(listOrFile, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  source->Add(new wxChoice(panel, ID_STIM_SELECT_LIST), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  AddButton(panel, source, ID_STIM_EDIT_LIST, _("Edit List..."));
  AddButton(panel, source, ID_STIM_CREATE_LIST, _("Create List..."));
  // Other kinds lack this button, so GetStimulusControls returns a null selectFile for them.
  if (value == StimulusValue::File) AddButton(panel, source, ID_STIM_SELECT_FILE, _("Select File..."));
  sizer->Add(source, 0, wxGROW | wxALL, 5);

  switch (value) {
    case StimulusValue::File:
      // The label has no id of its own; the page finds it by the window name given as the last
      // argument. The same holds for the text and code fields below.
      sizer->Add(new wxStaticText(panel, wxID_ANY, _("(No file selected)"), wxDefaultPosition, wxDefaultSize, 0,
                                  "ID_LABEL_FILE"),
                 0, wxGROW | wxALL, 10);
      break;
    case StimulusValue::Text:
      sizer->Add(new wxStaticText(panel, wxID_ANY, _("Text to show:")), 0, wxLEFT | wxRIGHT | wxTOP, 10);
      // Proportion 1 lets the text box take the spare height, while the rows around it keep
      // theirs.
      sizer->Add(new wxTextCtrl(panel, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, 60), wxTE_MULTILINE,
                                wxDefaultValidator, "ID_TEXT_STIMULUS"),
                 1, wxGROW | wxALL, 10);
      break;
    case StimulusValue::Code:
      sizer->Add(new wxStaticText(panel, wxID_ANY, _("Output code (0 to 255):")), 0, wxLEFT | wxRIGHT | wxTOP, 10);
      sizer->Add(new wxTextCtrl(panel, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize, 0,
                                DigitalOutputCodeValidator(), "ID_TEXT_CODE"),
                 0, wxALL, 10);
      break;
  }

  auto* preview = new wxBoxSizer(wxHORIZONTAL);
  AddButton(panel, preview, ID_STIM_PREVIEW, _("Preview"));
  preview->Add(new wxCheckBox(panel, ID_STIM_SHOW_GRID, _("Show a grid in the preview")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 5);
  sizer->Add(preview, 0, wxALL, 5);
  panel->SetSizer(sizer);
  return panel;
}

// Expects the panel's controls to exist already under the host's parent window. A control that
// this kind of page lacks stays null, such as the text field on a file page, and later methods
// test for that.
StimulusEventPage::StimulusEventPage(QuorvelSDK::QVSdkBaseEditorPageHost* host, StimulusValue value, bool codeBuilt)
    : m_host(host), m_value(value), m_codeBuilt(codeBuilt), m_panel(host->GetParentWindow()) {
  // The id -1 tells Find to search by name, also on a panel built in code.
  m_text = dynamic_cast<wxTextCtrl*>(Find(value == StimulusValue::Code ? "ID_TEXT_CODE" : "ID_TEXT_STIMULUS", -1));
  m_fileLabel = dynamic_cast<wxStaticText*>(Find("ID_LABEL_FILE", -1));
  m_listOrFile = dynamic_cast<wxChoice*>(Find("ID_MN_USE_LIST_OR_FILE", ID_STIM_USE_LIST_OR_FILE));
  if (wxWindow* preview = Find("ID_BT_PREVIEW", ID_STIM_PREVIEW))
    preview->Bind(wxEVT_BUTTON, &StimulusEventPage::OnPreview, this);
}

// The button may outlive the page, so the binding is removed; a later click would otherwise call a
// destroyed object.
StimulusEventPage::~StimulusEventPage() {
  if (wxWindow* preview = Find("ID_BT_PREVIEW", ID_STIM_PREVIEW))
    preview->Unbind(wxEVT_BUTTON, &StimulusEventPage::OnPreview, this);
}

// Code-built panels are searched by id where there is one. Otherwise the window name is tried
// first and the XRC id made from it second. Returns null when there is no panel or no match.
wxWindow* StimulusEventPage::Find(const char* name, int id) const {
  if (!m_panel) return nullptr;
  if (m_codeBuilt && id != -1) return m_panel->FindWindow(id);
  if (wxWindow* named = wxWindow::FindWindowByName(name, m_panel)) return named;
  return m_panel->FindWindow(wxXmlResource::GetXRCID(name));
}

void StimulusEventPage::StoreIntoInstance(QuorvelSDK::QVSdkEventInstance* instance) {
  // A file page has no text field and so stores nothing here.
  if (!instance || !m_text) return;
  // The text is stored as typed, also when it is empty.
  if (m_value == StimulusValue::Text) instance->GetSettings().SetString(kEventSettingText, m_text->GetValue());
  // A field that writes no code (OK refuses it) leaves the event's code as it was.
  if (m_value == StimulusValue::Code)
    if (const std::optional<long> code = ReadDigitalOutputCode(m_text->GetValue()))
      instance->GetSettings().SetInt(kEventSettingCode, *code);
}

// Fills the controls from the event; without an instance they keep what they show. ChangeValue is
// used because, unlike SetValue, it sends no text event, so loading an event does not look like
// typing.
void StimulusEventPage::Reload(const QuorvelSDK::PageData& data) {
  const QuorvelSDK::QVSdkEventInstance* instance = data.instance;
  if (!instance) return;
  if (m_text && m_value == StimulusValue::Text)
    m_text->ChangeValue(instance->GetSettings().GetString(kEventSettingText));
  // An event without a stored code shows 0, the same default the digital output plug-in uses in
  // Prepare.
  if (m_text && m_value == StimulusValue::Code)
    m_text->ChangeValue(wxString::Format("%ld", instance->GetSettings().GetInt(kEventSettingCode, 0)));
  if (m_fileLabel) {
    const auto& files = instance->GetStimulusFiles();
    // Shows the first file only, without its folder: "/pics/cat.png" appears as "cat.png".
    m_fileLabel->SetLabel(files.empty() ? _("(No file selected)")
                                        : wxFileName(files.front()->GetFullPath()).GetFullName());
  }
}

boost::shared_ptr<QuorvelSDK::StimulusControls> StimulusEventPage::GetStimulusControls() {
  auto controls = boost::shared_ptr<QuorvelSDK::StimulusControls>(new QuorvelSDK::StimulusControls);
  // Only code-built panels use the ID_STIM ids, so an XRC page hands back the structure as it was
  // constructed.
  if (!m_codeBuilt || !m_panel) return controls;
  controls->listOrFile = dynamic_cast<wxChoice*>(m_panel->FindWindow(ID_STIM_USE_LIST_OR_FILE));
  controls->list = dynamic_cast<wxChoice*>(m_panel->FindWindow(ID_STIM_SELECT_LIST));
  controls->editList = m_panel->FindWindow(ID_STIM_EDIT_LIST);
  controls->createList = m_panel->FindWindow(ID_STIM_CREATE_LIST);
  controls->selectFile = dynamic_cast<wxButton*>(m_panel->FindWindow(ID_STIM_SELECT_FILE));
  controls->showGrid = dynamic_cast<wxCheckBox*>(m_panel->FindWindow(ID_STIM_SHOW_GRID));
  return controls;
}

void StimulusEventPage::OnPreview(wxCommandEvent&) {
  // Passes true when the stimulus list is chosen. A page without the choice control counts as
  // using its own stimulus.
  m_host->RequestPreview(m_listOrFile && m_listOrFile->GetSelection() == 1);
}

}  // namespace Quorvel
