/*
 * Edits how a stimulus list is divided into sublists: by equal division, by following another
 * list's division, and through each sublist's name, share and tag. The list holds the data; after
 * a change the panel reads it again and rebuilds the table. Selecting a row first stores the
 * fields for m_currentSublist and then loads the new row, so that index must name the sublist the
 * fields show, or be -1 when they belong to none. SetStimList comes before editing, and
 * CommitToStimList must run at the end because the randomization choice is written to the list
 * nowhere else.
 */
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/StimListSublistPanel.h"

#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"
#include "UserInterface/UtilityClasses/DecimalFieldText.h"

#include "QVElementsList.h"
#include "QVExperiment.h"
#include "QVSimpleListView.h"
#include "QVStimList.h"
#include "QVTagSet.h"
#include "QVUsedElements.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valnum.h>

#include <cstdint>

namespace Quorvel {

namespace {

// The id itself is kept in the pointer's bits. Nothing is allocated, so the choice's entries own
// nothing and the pointer must never be dereferenced.
void* IdAsClientData(unsigned id) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)); }
unsigned ClientDataAsId(void* data) { return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(data)); }

// The entry whose client data is the id, or wxNOT_FOUND.
int FindEntryWithId(const wxChoice* choice, unsigned id) {
  for (unsigned i = 0; i < choice->GetCount(); ++i)
    if (ClientDataAsId(choice->GetClientData(i)) == id) return static_cast<int>(i);
  return wxNOT_FOUND;
}

const wxColour kGrey(128, 128, 128);

}  // namespace

// Rounds the share through the same two-decimal text the percentage field shows, so that field and
// stored share agree. Three sublists give 100 / 3, shown as 33.33 and stored as 0.3333. The count
// must not be zero; the divide choice offers 2 to 10.
double EqualSublistShare(int count) {
  return ReadDecimalField(DecimalFieldText(100.0 / count, 2)).value_or(0) / 100;
}

// The order of the tests matters: sizes that do not fit win over the item counts. The counts are
// unsigned, so each subtraction stands behind the comparison that keeps it from wrapping. With 10
// items, 12 used gives a rounding overflow of 2, and 9 used leaves 1 item over.
SublistStatus JudgeSublistSizes(bool sizesFit, unsigned items, unsigned used) {
  if (!sizesFit) return {kSublistsOverFull, 0};
  if (used > items) return {kSublistsRoundingOverflow, used - items};
  if (used < items) return {kSublistsLeaveItems, items - used};
  return {kSublistsUseAll, 0};
}

wxIMPLEMENT_DYNAMIC_CLASS(SublistPanel, wxPanel);

// The tag checkbox and both text fields share one handler, which tells the percentage field apart
// by its id. The randomization choice has no entry here and is read in CommitToStimList.
wxBEGIN_EVENT_TABLE(SublistPanel, wxPanel)
  EVT_LIST_ITEM_SELECTED(SublistPanel::ID_TABLE, SublistPanel::OnSublistSelected)
  EVT_CHOICE(SublistPanel::ID_DIVIDE_COUNT, SublistPanel::OnDivideChanged)
  EVT_CHOICE(SublistPanel::ID_SYNCHRONIZE_CHOICE, SublistPanel::OnSynchronizeChanged)
  EVT_CHOICE(SublistPanel::ID_TAG_CHOICE, SublistPanel::OnTagChoice)
  EVT_CHECKBOX(SublistPanel::ID_DIVIDE, SublistPanel::OnDivideChanged)
  EVT_CHECKBOX(SublistPanel::ID_SYNCHRONIZE, SublistPanel::OnSynchronizeChanged)
  EVT_CHECKBOX(SublistPanel::ID_TAG, SublistPanel::OnSublistDetailsEdited)
  EVT_TEXT(SublistPanel::ID_NAME, SublistPanel::OnSublistDetailsEdited)
  EVT_TEXT(SublistPanel::ID_PERCENTAGE, SublistPanel::OnSublistDetailsEdited)
wxEND_EVENT_TABLE()

SublistPanel::SublistPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
  // Init sets the pointers to null, so it must run before Create fills them in.
  Init();
  Create(parent, id, pos, size, style);
  // The validator can be set only after Create has made the field. It has no variable to transfer
  // to; it limits typing to two decimals and the range 0 to 99.99. SetValidator keeps a copy, so
  // the local object may go out of scope.
  wxFloatingPointValidator<float> percentage(2, nullptr, wxNUM_VAL_DEFAULT);
  percentage.SetRange(0.0f, 99.99f);
  m_percentage->SetValidator(percentage);
}

void SublistPanel::Init() {
  m_synchronize = nullptr;
  m_synchronizeChoice = nullptr;
  m_divideRow = nullptr;
  m_divide = nullptr;
  m_divideCount = nullptr;
  m_randomization = nullptr;
  m_statusBook = nullptr;
  m_roundingCount = nullptr;
  m_unusedCount = nullptr;
  m_table = nullptr;
  m_name = nullptr;
  m_contains = nullptr;
  m_percentage = nullptr;
  m_tag = nullptr;
  m_tagChoice = nullptr;
  m_list = nullptr;
  m_currentSublist = -1;
  m_percentageEdited = false;
}

bool SublistPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
  wxPanel::Create(parent, id, pos, size, style, wxPanelNameStr);
  CreateControls();
  if (GetSizer()) GetSizer()->Fit(this);
  m_table->RequireSelection(true);
  m_table->KeepColumnsEven();
  m_table->ClearAll();
  // The columns have no titles; PopulateSublistTable fills them with name, item count and share.
  for (int column = 0; column < 3; ++column) m_table->InsertColumn(column, wxString(), wxLIST_FORMAT_LEFT);
  if (GetSizer()) GetSizer()->Fit(this);
  return true;
}

void SublistPanel::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* syncRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(syncRow, 0, wxALL, 5);
  m_synchronize = new wxCheckBox(this, ID_SYNCHRONIZE, _("Synchronize with list"));
  syncRow->Add(m_synchronize, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_synchronizeChoice = new wxChoice(this, ID_SYNCHRONIZE_CHOICE);
  syncRow->Add(m_synchronizeChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  auto* note = new wxStaticText(this, wxID_STATIC,
                                _("When synchronized, the number of list items and sublists must be the same."));
  note->SetForegroundColour(kGrey);
  top->Add(note, 0, wxLEFT, 20);

  // The division controls sit on a panel of their own, so that enabling or disabling the panel
  // does the same for all of them while the list follows another.
  m_divideRow = new wxPanel(this, ID_DIVIDE_ROW, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL);
  top->Add(m_divideRow, 0, wxALL, 5);
  auto* divideSizer = new wxBoxSizer(wxHORIZONTAL);
  m_divideRow->SetSizer(divideSizer);
  m_divide = new wxCheckBox(m_divideRow, ID_DIVIDE, _("Divide list into"));
  divideSizer->Add(m_divide, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  wxArrayString counts;
  // The entries start at 2, so an entry's index plus 2 is the number of sublists. OnDivideChanged
  // and PopulateSublistTable both rely on that offset.
  for (int n = 2; n <= 10; ++n) counts.Add(wxString::Format("%d", n));
  m_divideCount = new wxChoice(m_divideRow, ID_DIVIDE_COUNT, wxDefaultPosition, wxDefaultSize, counts);
  m_divideCount->SetSelection(0);
  divideSizer->Add(m_divideCount, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  divideSizer->Add(new wxStaticText(m_divideRow, wxID_STATIC, _("sublists, selection is")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
  wxArrayString randomization;
  randomization.Add(_("Random, per Experiment"));
  randomization.Add(_("Random, per Group"));
  m_randomization = new wxChoice(m_divideRow, ID_RANDOMIZATION, wxDefaultPosition, wxDefaultSize, randomization);
  m_randomization->SetSelection(0);
  divideSizer->Add(m_randomization, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);

  m_statusBook = new Halvorn::HalvornChoiceBookWithHiddenCtrl(this, ID_STATUS_BOOK);
  top->Add(m_statusBook, 0, wxEXPAND | wxALL, 5);
  // UpdateStatusPage selects a page by the value of status.page, so the order of the addPage calls
  // below must match the status constants.
  auto addPage = [this](int panelId, const wxString& title) {
    auto* page = new wxPanel(m_statusBook, panelId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    page->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    m_statusBook->AddPage(page, title, false);
    return page;
  };
  auto addText = [](wxPanel* page, int id, const wxString& text) {
    auto* label = new wxStaticText(page, id, text);
    page->GetSizer()->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return label;
  };
  wxPanel* overFull = addPage(10212, _("Over 100%"));
  addText(overFull, 10213, _("Sublist percentage sizes cannot add up to more than 100."));
  wxPanel* rounding = addPage(10214, _("Rounding overflow error"));
  addText(rounding, wxID_STATIC, _("(!) Due to rounding issues, you need to add"));
  // The text is a placeholder until UpdateStatusPage writes the count; the same goes for the
  // unused count below.
  m_roundingCount = addText(rounding, ID_ROUNDING_COUNT, "%s");
  addText(rounding, wxID_STATIC, _("items to the Stimulus List to accomodate this sublist configuration."));
  wxPanel* unused = addPage(10216, _("General info"));
  m_unusedCount = addText(unused, ID_UNUSED_COUNT, "%d");
  addText(unused, wxID_STATIC, _("Stimulus List item(s) unused by sublists"));
  wxPanel* allUsed = addPage(10218, _("All items used"));
  addText(allUsed, 10219, _("All Stimulus List items are used by sublists."));

  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  top->Add(columns, 1, wxEXPAND | wxALL, 5);
  m_table = new QVSimpleListView(this, ID_TABLE, wxDefaultPosition, wxSize(100, 100),
                                 wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER);
  columns->Add(m_table, 1, wxEXPAND | wxALL, 5);

  auto* details = new wxBoxSizer(wxVERTICAL);
  columns->Add(details, 1, wxEXPAND | wxALL, 5);
  auto* fields = new wxFlexGridSizer(0, 2, 0, 0);
  details->Add(fields, 0, wxALL, 5);
  fields->Add(new wxStaticText(this, wxID_STATIC, _("Name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  fields->Add(nameRow, 0, wxALL, 5);
  m_name = new wxTextCtrl(this, ID_NAME, wxString(), wxDefaultPosition, wxSize(175, -1));
  nameRow->Add(m_name, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_contains = new wxStaticText(this, ID_CONTAINS, _("Contains x items"));
  m_contains->SetForegroundColour(kGrey);
  nameRow->Add(m_contains, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  fields->Add(new wxStaticText(this, wxID_STATIC, _("Has:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  auto* shareRow = new wxBoxSizer(wxHORIZONTAL);
  fields->Add(shareRow, 0, wxALL, 5);
  m_percentage = new wxTextCtrl(this, ID_PERCENTAGE, wxString(), wxDefaultPosition, wxSize(80, -1));
  shareRow->Add(m_percentage, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  shareRow->Add(new wxStaticText(this, wxID_STATIC, _("% of list items")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  auto* tagRow = new wxBoxSizer(wxHORIZONTAL);
  details->Add(tagRow, 0, wxALL, 5);
  m_tag = new wxCheckBox(this, ID_TAG, _("Tag items in this sublist as"));
  tagRow->Add(m_tag, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_tagChoice = new wxChoice(this, ID_TAG_CHOICE);
  tagRow->Add(m_tagChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// The synchronize choice is filled first because EnableRightSide, reached through the table, reads
// its checkbox. Filling the tag choice resets m_currentSublist, so fields left from an earlier
// list are not stored into the new one. Null empties the choices and the table.
void SublistPanel::SetStimList(QVStimList* list) {
  m_list = list;
  PopulateSynchronizeChoice();
  PopulateTagChoice();
  PopulateSublistTable();
  if (m_list) m_randomization->SetSelection(m_list->GetSublistRandomizationType());
}

void SublistPanel::CommitToStimList() {
  if (!m_list) return;
  StoreCurrentSublist();
  const int type = m_randomization->GetSelection();
  // The choice's index is the stored type; no selection counts as 0, the first entry.
  m_list->SetSublistRandomizationType(type == wxNOT_FOUND ? 0 : type);
}

// The tags must come first: filling them sets m_currentSublist to -1, and the table then selects
// its first row.
void SublistPanel::RefreshTagsAndSublists() {
  PopulateTagChoice();
  PopulateSublistTable();
}

// Does nothing while the list is undivided. The made-up event only satisfies the handler's
// signature, since OnDivideChanged reads the controls and not the event.
void SublistPanel::ReapplyDivision() {
  if (!m_divide->IsChecked()) return;
  wxCommandEvent event(wxEVT_CHECKBOX, ID_DIVIDE);
  OnDivideChanged(event);
}

void SublistPanel::OnDivideChanged(wxCommandEvent&) {
  const int selection = m_divideCount->GetSelection();
  if (selection == wxNOT_FOUND) return;
  const int count = selection + 2;
  // The division already has this count, so the sublists are kept along with the names, shares and
  // tags given to them.
  if (m_table->GetItemCount() == count && m_divide->IsChecked()) return;
  if (!m_list) return;
  // With the box unticked, the sublists are removed and none are made. If the removal is refused,
  // the old ones stay and the table shows them again.
  if (m_list->RemoveAllSublists() && m_divide->IsChecked()) {
    const double share = EqualSublistShare(count);
    for (int i = 1; i <= count; ++i) m_list->CreateSublist(wxString::Format(_("SubList %d"), i), share);
  }
  // The fields still show a sublist that may be gone. At -1 the next selection loads a row without
  // storing them first.
  m_currentSublist = -1;
  PopulateSublistTable();
}

// Serves both the checkbox and the choice, and the event's id tells which one to put back on
// refusal. Picking a list while the box is unticked lands in the last branch, which passes null to
// end any synchronization.
void SublistPanel::OnSynchronizeChanged(wxCommandEvent& event) {
  const int selection = m_synchronizeChoice->GetSelection();
  if (selection == wxNOT_FOUND || !m_list) return;
  if (m_synchronize->IsChecked()) {
    const unsigned id = ClientDataAsId(m_synchronizeChoice->GetClientData(selection));
    if (id == m_list->GetSyncSenseiID()) return;
    QVExperiment* experiment = m_list->GetOwnerExperiment();
    const auto* sensei = experiment ? dynamic_cast<const QVStimList*>(experiment->GetStimListIfacePtr(id)) : nullptr;
    if (m_list->SyncSublistsToGivenStimList(sensei)) {
      m_currentSublist = -1;
      PopulateSublistTable();
    } else if (event.GetId() == ID_SYNCHRONIZE) {
      m_synchronize->SetValue(false);
    } else {
      const int followed = FindEntryWithId(m_synchronizeChoice, m_list->GetSyncSenseiID());
      if (followed != wxNOT_FOUND) m_synchronizeChoice->SetSelection(followed);
    }
  } else {
    m_list->SyncSublistsToGivenStimList(nullptr);
  }
  // A list that follows another takes over its division, so neither the division row nor the
  // percentage may be edited meanwhile.
  m_divideRow->Enable(!m_synchronize->IsChecked());
  EnableRightSide(m_currentSublist != -1);
}

void SublistPanel::PopulateSynchronizeChoice() {
  m_synchronizeChoice->Clear();
  if (!m_list) return;
  QVExperiment* experiment = m_list->GetOwnerExperiment();
  QVElementsList* lists = experiment ? experiment->GetElementsOfType(QVElementType_StimList) : nullptr;
  for (int i = 0; lists && i < lists->GetCount(); ++i) {
    const auto* other = dynamic_cast<const QVStimList*>(lists->GetAt(i));
    if (!other || other->GetID() == m_list->GetID()) continue;
    // Offers only lists that have sublists and do not follow another list themselves, so no chain
    // of followers can be started here. An id of 0 means that a list follows none.
    if (!other->GetAllSublists().empty() && other->GetSyncSenseiID() == 0)
      m_synchronizeChoice->Append(other->GetName(), IdAsClientData(other->GetID()));
  }
  const bool offered = !m_synchronizeChoice->IsEmpty();
  m_synchronizeChoice->Enable(offered);
  m_synchronize->Enable(offered);
  if (offered) {
    // Shows the followed list if it is among the entries, otherwise the first one. Setting the
    // selection from code sends no choice event, so nothing is synchronized by this.
    const int followed = FindEntryWithId(m_synchronizeChoice, m_list->GetSyncSenseiID());
    m_synchronizeChoice->SetSelection(followed == wxNOT_FOUND ? 0 : followed);
  }
  m_synchronize->SetValue(m_list->GetSyncSenseiID() != 0);
  m_divideRow->Enable(m_list->GetSyncSenseiID() == 0);
}

void SublistPanel::PopulateTagChoice() {
  const int previous = m_tagChoice->GetSelection();
  m_tagChoice->Clear();
  if (!m_list) return;
  QVExperiment* experiment = m_list->GetOwnerExperiment();
  QVElementsList* sets = experiment ? experiment->GetElementsOfType(QVElementType_TagSet) : nullptr;
  for (int i = 0; sets && i < sets->GetCount(); ++i) {
    auto* set = dynamic_cast<QVTagSet*>(sets->GetAt(i));
    // Only tag sets with an event context can tag list items here.
    if (!set || !set->ContextIsEvent()) continue;
    QVUsedElements& tags = set->GetCollectionOfUsedTags_deprecated();
    for (int t = 0; t < tags.GetCount(); ++t)
      if (QVElement* tag = tags.GetElementAt(t))
        m_tagChoice->Append(wxString::Format("%s : %s", set->GetName(), tag->GetName()),
                            IdAsClientData(tag->GetID()));
  }
  // The selection is restored by position, not by tag id, and falls back to the first entry when
  // that position is gone.
  if (!m_tagChoice->IsEmpty())
    m_tagChoice->SetSelection(previous == wxNOT_FOUND || previous >= static_cast<int>(m_tagChoice->GetCount())
                                  ? 0
                                  : previous);
  // The selected entry may now stand for another tag. At -1, StoreCurrentSublist returns at once
  // and cannot write that tag to the sublist that was shown.
  m_currentSublist = -1;
}

// Rebuilds the rows from the list and selects the current sublist again, or the first when there
// is none. If the list has become shorter, the index is cut to the last row: with 3 rows left, 4
// becomes 2.
void SublistPanel::PopulateSublistTable() {
  m_table->DeleteAllItems();
  if (!m_list) return;
  const std::vector<GuiInfoForSublist> sublists = m_list->GetAllSublists();
  for (size_t i = 0; i < sublists.size(); ++i) {
    const long row = m_table->InsertItem(static_cast<long>(i), sublists[i].Name());
    m_table->SetItem(row, 1, wxString::Format(_("%d item(s)"), static_cast<int>(sublists[i].itemCount)));
    m_table->SetItem(row, 2, wxString::Format("%g%%", sublists[i].share * 100));
  }
  const int rows = static_cast<int>(sublists.size());
  if (rows > 0) {
    m_divide->SetValue(true);
    // Turns the row count back into an entry index: 3 sublists select entry 1, which reads "3".
    m_divideCount->SetSelection(rows - 2);
  }
  EnableRightSide(m_currentSublist != -1);
  if (m_currentSublist >= rows) m_currentSublist = rows - 1;
  m_table->ForceResizeManually();
  if (rows > 0) m_table->SetSelection(m_currentSublist == -1 ? 0 : m_currentSublist);
}

void SublistPanel::OnSublistSelected(wxListEvent&) {
  const int row = m_table->GetSelection();
  if (row < 0) {
    EnableRightSide(false);
  } else {
    // The old fields must be stored before the new row overwrites them, and while m_currentSublist
    // still names the old row. Selecting the same row again does not reload the fields, so the
    // table rebuild after each edit leaves the text being typed alone.
    StoreCurrentSublist();
    if (row != m_currentSublist) PopulateRightSideWithSubList(row);
    m_currentSublist = row;
  }
  UpdateStatusPage();
}

void SublistPanel::PopulateRightSideWithSubList(int index) {
  if (index == -1 || !m_list) return;
  const std::vector<GuiInfoForSublist> sublists = m_list->GetAllSublists();
  // An index past the end shows a default record instead of reading outside the vector.
  const GuiInfoForSublist info = index < static_cast<int>(sublists.size()) ? sublists[index] : GuiInfoForSublist();
  EnableRightSide(true);
  SetQuietly(m_name, info.Name());
  SetQuietly(m_percentage, DecimalFieldText(info.share * 100, 2));
  // The percentage now shows a stored share, rounded for display, and must not be written back
  // until the user changes it.
  m_percentageEdited = false;
  m_contains->SetLabel(wxString::Format(_("Contains %d items"), static_cast<int>(info.itemCount)));
  if (info.tagId == 0) {
    m_tag->SetValue(false);
    return;
  }
  const int entry = FindEntryWithId(m_tagChoice, info.tagId);
  if (entry != wxNOT_FOUND) {
    m_tagChoice->SetSelection(entry);
    m_tag->SetValue(true);
  } else {
    // The box is unticked because the tag is not on offer. The list's own record changes at the
    // next StoreCurrentSublist, which writes 0 for an unticked box.
    wxLogError("Couldn't locate tag for Sublist \"%s\". Tag settings for it have been cleared.", info.Name());
    m_tag->SetValue(false);
  }
}

void SublistPanel::StoreCurrentSublist() {
  if (m_currentSublist == -1 || !m_list) return;
  const std::vector<GuiInfoForSublist> sublists = m_list->GetAllSublists();
  // The list may have fewer sublists than when the row was selected; the fields are then dropped.
  if (m_currentSublist >= static_cast<int>(sublists.size())) return;
  GuiInfoForSublist info;
  // Only a typed percentage replaces the share, so that selecting rows keeps
  // shares finer than the two decimals shown.
  info.share = sublists[m_currentSublist].share;
  // The field holds percent and the list a fraction, so "25" is stored as 0.25. Text that cannot
  // be read as a number, an empty field included, counts as 0.
  if (m_percentageEdited) info.share = ReadDecimalField(m_percentage->GetValue()).value_or(0) / 100;
  const int tagEntry = m_tagChoice->GetSelection();
  info.tagId = m_tag->IsChecked() && !m_tagChoice->IsEmpty() && tagEntry != wxNOT_FOUND
                   ? ClientDataAsId(m_tagChoice->GetClientData(tagEntry))
                   : 0;
  m_list->SetSublistInfoForIndex(static_cast<unsigned>(m_currentSublist), m_name->GetValue(), info);
}

void SublistPanel::OnTagChoice(wxCommandEvent& event) {
  // The choice matters only while the box is ticked; otherwise picking an entry changes nothing in
  // the list.
  if (m_tag->IsChecked()) OnSublistDetailsEdited(event);
}

void SublistPanel::OnSublistDetailsEdited(wxCommandEvent& event) {
  if (m_currentSublist == -1) return;
  // The flag must be set before StoreCurrentSublist, which otherwise keeps the old share and
  // ignores the typed one.
  if (event.GetId() == ID_PERCENTAGE) m_percentageEdited = true;
  StoreCurrentSublist();
  PopulateSublistTable();
  // Item counts are read again because a new share can change them. The row is still the current
  // one, so OnSublistSelected does not reload the fields and the label is updated here.
  const std::vector<GuiInfoForSublist> sublists = m_list ? m_list->GetAllSublists() : std::vector<GuiInfoForSublist>();
  const int count = m_currentSublist >= 0 && m_currentSublist < static_cast<int>(sublists.size())
                        ? static_cast<int>(sublists[m_currentSublist].itemCount)
                        : 0;
  m_contains->SetLabel(wxString::Format(_("Contains %d items"), count));
}

void SublistPanel::EnableRightSide(bool enable) {
  if (!enable) {
    SetQuietly(m_name, wxString());
    SetQuietly(m_percentage, wxString());
    m_percentageEdited = false;
    m_contains->SetLabel(_("Not applicable."));
  }
  m_name->Enable(enable);
  // Shares come from the followed list while synchronized, so the percentage stays locked although
  // name and tag can be edited.
  m_percentage->Enable(enable && !m_synchronize->IsChecked());
  const bool tags = enable && !m_tagChoice->IsEmpty();
  m_tagChoice->Enable(tags);
  m_tag->Enable(tags);
}

void SublistPanel::UpdateStatusPage() {
  if (!m_list) return;
  const SublistStatus status =
      JudgeSublistSizes(m_list->SublistSizesAreOk_FinalCountWins(), static_cast<unsigned>(m_list->GetCountOfValues()),
                        m_list->NumOfListItemsUsedBySublists());
  // Each count label is written only when its page is about to be shown; the other two pages carry
  // no number.
  if (status.page == kSublistsRoundingOverflow) m_roundingCount->SetLabel(wxString::Format("%d", status.count));
  if (status.page == kSublistsLeaveItems) m_unusedCount->SetLabel(wxString::Format("%d", status.count));
  m_statusBook->SetSelectionKeepingFocus(status.page);
}

// ChangeValue sends no text event. With SetValue, loading a sublist would enter
// OnSublistDetailsEdited and mark the percentage as typed by the user.
void SublistPanel::SetQuietly(wxTextCtrl* field, const wxString& text) { field->ChangeValue(text); }

}  // namespace Quorvel
