/*
 * Shows the value side of a rule row by turning a page kind into a position in the book, building
 * the kind's page the first time it is needed. m_pages, indexed by kind, is the link between the
 * two: positions follow the order of creation, so a kind must go through GetPageIndexForKind
 * before it reaches the base class. Controls that pages register are disabled together while the
 * row or its experiment is locked. The settings link on a page opens one of two sheets, whose
 * result is copied into the book's shared data, shown on the page and then reported through the
 * change notifier. OnIdle finishes what a user's choice has started, such as opening the
 * collection sheet.
 */
#include "GuiViewClasses/RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrl.h"

#include "GuiViewClasses/DialogClasses/SheetDialogCollectionExpression.h"
#include "GuiViewClasses/DialogClasses/SheetDialogConfigureTIBSubset.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowColours.h"

#include "Minimal_QVElement.h"
#include "QVElementType.h"
#include "QVExperiment.h"

#include <wx/hyperlink.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <utility>

using namespace Quorvel;

namespace {

// The event table catches the link by this id alone, so a page's settings link must be made with
// it for a click to reach OnSettingsHyperlink.
constexpr int kSettingsLinkId = 10120;
constexpr int kCollectionsPageKind = 30;

using PageFactory = wxPanel* (*)(RuleRowRHSChoiceBookWithHiddenCtrl* book, QVExperiment* experiment);

// Each kind gets its own instance of this function, which gives all panel constructors one
// signature and lets them sit in a plain array of function pointers.
template <int Kind>
wxPanel* MakePage(RuleRowRHSChoiceBookWithHiddenCtrl* book, QVExperiment* experiment) {
  return new typename RuleRowRHSPageKind<Kind>::Panel(experiment, book, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                      wxTAB_TRAVERSAL | wxNO_BORDER);
}

// Expands 0, 1, 2 and so on in order, so that entry 5 is MakePage<5> and a kind known only at run
// time can index the array. A kind below kPageKindCount without a RULE_ROW_RHS_PAGE_KIND entry
// does not compile.
template <int... Kinds>
std::array<PageFactory, sizeof...(Kinds)> Factories(std::integer_sequence<int, Kinds...>) {
  return {{&MakePage<Kinds>...}};
}

template <int... Kinds>
std::array<const char*, sizeof...(Kinds)> Captions(std::integer_sequence<int, Kinds...>) {
  return {{RuleRowRHSPageKind<Kinds>::caption...}};
}

const auto kPageKinds = std::make_integer_sequence<int, RuleRowRHSChoiceBookWithHiddenCtrl::kPageKindCount>();

}  // namespace

// Gives null when the parent is some other window. RegisterLockableControls accepts that null, so
// a panel can also live outside a book.
RuleRowRHSChoiceBookWithHiddenCtrl* RuleRowBookOfPage(wxWindow* parent) {
  return dynamic_cast<RuleRowRHSChoiceBookWithHiddenCtrl*>(parent);
}

void RegisterLockableControls(RuleRowRHSChoiceBookWithHiddenCtrl* book, const std::vector<wxWindow*>& controls) {
  if (book) book->AddLockableControls(controls);
}

wxIMPLEMENT_DYNAMIC_CLASS(RuleRowRHSChoiceBookWithHiddenCtrl, Halvorn::HalvornChoiceBookWithHiddenCtrl);

wxBEGIN_EVENT_TABLE(RuleRowRHSChoiceBookWithHiddenCtrl, Halvorn::HalvornChoiceBookWithHiddenCtrl)
  EVT_CHOICEBOOK_PAGE_CHANGED(wxID_ANY, RuleRowRHSChoiceBookWithHiddenCtrl::OnPageChanged)
  EVT_HYPERLINK(kSettingsLinkId, RuleRowRHSChoiceBookWithHiddenCtrl::OnSettingsHyperlink)
  EVT_IDLE(RuleRowRHSChoiceBookWithHiddenCtrl::OnIdle)
wxEND_EVENT_TABLE()

RuleRowRHSChoiceBookWithHiddenCtrl::RuleRowRHSChoiceBookWithHiddenCtrl() = default;

RuleRowRHSChoiceBookWithHiddenCtrl::RuleRowRHSChoiceBookWithHiddenCtrl(int contextCode, wxWindow* parent,
                                                                       wxWindowID id, const wxPoint& pos,
                                                                       const wxSize& size, long style)
    : m_contextCode(contextCode),
      m_trialSubset(new TrialSubsetDescription),
      m_collectionInfo(new CollectionFunctionInfo) {
  if (!IsLayoutSizeKnown()) ReadLayoutCache();
  // Calls the base class and not this class's own Create, which would run the page creation below
  // a second time.
  Halvorn::HalvornChoiceBookWithHiddenCtrl::Create(parent, id, pos, size, style);
  CreateAllPagesWhenNoCachedLayout();
}

RuleRowRHSChoiceBookWithHiddenCtrl::~RuleRowRHSChoiceBookWithHiddenCtrl() {
  m_trialSubset.reset();
  m_collectionInfo.reset();
  m_changeNotifier = nullptr;
}

bool RuleRowRHSChoiceBookWithHiddenCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                const wxSize& size, long style) {
  if (!Halvorn::HalvornChoiceBookWithHiddenCtrl::Create(parent, id, pos, size, style)) return false;
  CreateAllPagesWhenNoCachedLayout();
  return true;
}

wxSize RuleRowRHSChoiceBookWithHiddenCtrl::GetMinSize() const { return MeasureLayoutSize(); }
wxSize RuleRowRHSChoiceBookWithHiddenCtrl::GetMaxSize() const { return MeasureLayoutSize(); }
wxSize RuleRowRHSChoiceBookWithHiddenCtrl::DoGetBestSize() const { return MeasureLayoutSize(); }

// Positions and kinds differ as soon as pages are made on demand: if kind 30 is asked for first
// and kind 3 next, they sit at positions 0 and 1, and SetSelection(3) must select position 1.
int RuleRowRHSChoiceBookWithHiddenCtrl::SetSelection(size_t kind) {
  // Adding the first page, the toolkit selects it by its position.
  if (m_addingPages > 0) return Halvorn::HalvornChoiceBookWithHiddenCtrl::SetSelection(kind);
  const int asked = static_cast<int>(kind);
  // Only a move to the collections page that follows a user's action asks for the sheet; loading a
  // stored rule or choosing the same kind again does not. OnIdle acts on the wish once the page is
  // in place.
  if (asked == kCollectionsPageKind && asked != m_lastKindSelected && m_userInteraction)
    m_autoOpenCollectionSheet = true;
  const int position = GetPageIndexForKind(asked);
  RefreshIfStale(asked);
  m_lastKindSelected = asked;
  // A kind out of range, such as kNoPageKind, yields position 0 without making a page, so the book
  // can still be empty here.
  if (GetPageCount() == 0) return wxNOT_FOUND;
  return Halvorn::HalvornChoiceBookWithHiddenCtrl::SetSelection(position);
}

// Unlike SetSelection, this neither records the kind as the last one selected nor asks for the
// collection sheet.
int RuleRowRHSChoiceBookWithHiddenCtrl::ChangeSelection(size_t kind) {
  if (m_addingPages > 0) return Halvorn::HalvornChoiceBookWithHiddenCtrl::ChangeSelection(kind);
  const int position = GetPageIndexForKind(static_cast<int>(kind));
  RefreshIfStale(static_cast<int>(kind));
  if (GetPageCount() == 0) return wxNOT_FOUND;
  return Halvorn::HalvornChoiceBookWithHiddenCtrl::ChangeSelection(position);
}

int RuleRowRHSChoiceBookWithHiddenCtrl::GetPageIndexForKind(int kind) {
  if (kind < 0 || kind >= kPageKindCount) return 0;
  if (m_pages[kind]) return FindPage(m_pages[kind]);
  static const std::array<PageFactory, kPageKindCount> factories = Factories(kPageKinds);
  // Their refresh refills through the book, which must know the page first.
  const bool refreshAfterStoring = kind == 26 || kind == 27;
  wxPanel* page = factories[kind](this, refreshAfterStoring ? nullptr : m_experiment);
  m_pages[kind] = page;
  // During this refresh the page is already in m_pages but not yet in the book. A nested
  // CreatePage therefore returns this page and makes no second one, though its position would
  // still be wxNOT_FOUND.
  if (refreshAfterStoring && m_experiment) {
    if (kind == 26)
      ExistingPage<26>()->RefreshFromExperiment(this, m_experiment);
    else
      ExistingPage<27>()->RefreshFromExperiment(this, m_experiment);
  }
  AddNewPage(kind, page, wxEmptyString);
  return static_cast<int>(GetPageCount()) - 1;
}

void RuleRowRHSChoiceBookWithHiddenCtrl::AddNewPage(int, wxPanel* page, const wxString& caption) {
  page->SetBackgroundColour(kRuleRowBackground);
  // A counter and not a flag, because CreateAllPages holds it raised around its whole loop: there
  // it goes from 1 to 2 and back to 1, and stays above 0 between two pages.
  ++m_addingPages;
  AddPage(page, caption, false);
  --m_addingPages;
}

// Pages that exist already are kept where they are, so positions equal kinds only if the book was
// empty before. The new pages get no experiment; RefreshPagesFromExperiment fills their lists
// later.
void RuleRowRHSChoiceBookWithHiddenCtrl::CreateAllPages() {
  static const std::array<PageFactory, kPageKindCount> factories = Factories(kPageKinds);
  static const std::array<const char*, kPageKindCount> captions = Captions(kPageKinds);
  // A size asked for meanwhile must not be taken for the size of all pages.
  ++m_addingPages;
  for (int kind = 0; kind < kPageKindCount; ++kind) {
    if (m_pages[kind]) continue;
    m_pages[kind] = factories[kind](this, nullptr);
    AddNewPage(kind, m_pages[kind], wxGetTranslation(captions[kind]));
  }
  --m_addingPages;
  SetName("Expression Parameters");
}

wxWindow* RuleRowRHSChoiceBookWithHiddenCtrl::GetPageOfKind(int kind) const {
  RefreshIfStale(kind);
  return kind >= 0 && kind < kPageKindCount ? m_pages[kind] : nullptr;
}

int RuleRowRHSChoiceBookWithHiddenCtrl::GetCurrentPageKind() const {
  wxWindow* current = GetCurrentPage();
  if (!current) return -1;
  for (int kind = 0; kind < kPageKindCount; ++kind)
    if (m_pages[kind] == current) return kind;
  return -1;
}

void RuleRowRHSChoiceBookWithHiddenCtrl::SetTrialSubsetDescription(const TrialSubsetDescription& subset) {
  // Installs a new object, so a pointer handed out earlier keeps the old description. The sheet's
  // callback instead assigns into the present object, and its holders see that change.
  m_trialSubset.reset(new TrialSubsetDescription(subset));
}

void RuleRowRHSChoiceBookWithHiddenCtrl::SetCollectionFunctionInfo(const CollectionFunctionInfo& info) {
  m_collectionInfo.reset(new CollectionFunctionInfo(info));
}

// Locking

bool RuleRowRHSChoiceBookWithHiddenCtrl::IsLockedOrDisabled() const {
  return m_pagesDisabled || (m_experiment && m_experiment->IsLocked(nullptr));
}

// This only ever disables. Enabling is left to SetPagesDisabled, so a call made after a list was
// refilled cannot unlock anything.
void RuleRowRHSChoiceBookWithHiddenCtrl::ApplyLockState(const std::vector<wxWindow*>& controls) {
  if (!IsLockedOrDisabled()) return;
  for (wxWindow* control : controls)
    if (control) control->Disable();
}

void RuleRowRHSChoiceBookWithHiddenCtrl::AddLockableControls(const std::vector<wxWindow*>& controls) {
  // The pointers are kept and used again at each later change of the lock, and nothing takes one
  // out. A registered control must therefore live as long as its page.
  m_lockableControls.insert(m_lockableControls.end(), controls.begin(), controls.end());
  ApplyLockState(controls);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::SetPagesDisabled(bool disabled) {
  m_pagesDisabled = disabled;
  // Asks for the combined state, not just the argument: SetPagesDisabled(false) on a locked
  // experiment still leaves the controls disabled.
  const bool enable = !IsLockedOrDisabled();
  for (wxWindow* control : m_lockableControls) control->Enable(enable);
  // Nothing to compare with stays unchoosable.
  if (RuleRowRHSPanel01* page = ExistingPage<0>(); page && m_noComparableParameters) page->m_parameters->Disable();
}

bool RuleRowRHSChoiceBookWithHiddenCtrl::CurrentPageHasUnitsLabel() const {
  wxWindow* page = GetCurrentPage();
  return page && wxWindow::FindWindowByName("rule_rhs_units_label", page);
}

// The settings link

bool RuleRowRHSChoiceBookWithHiddenCtrl::IsCollectionSubmenuId(int submenuId) const {
  return submenuId >= 0 && RulesHelperMappingsFromLeftSideToRightSideAndMore::TheIdBelongsToCollParameterSubmenu(submenuId);
}

namespace {

// Going through the sizer item and laying out again closes the gap of a hidden control; without a
// sizer there is only the window itself to switch.
void ShowInItsSizer(wxWindow* window, bool show) {
  if (wxSizer* sizer = window->GetContainingSizer()) {
    sizer->Show(window, show);
    sizer->Layout();
  } else {
    window->Show(show);
  }
}

}  // namespace

void RuleRowRHSChoiceBookWithHiddenCtrl::ShowOptionalControlsForLeftSide(int leftSideId, int kind, int submenuId) {
  GetPageIndexForKind(kind);
  wxWindow* page = GetPageOfKind(kind);
  if (!page) return;
  if (auto* link = dynamic_cast<wxHyperlinkCtrl*>(wxWindow::FindWindowByName("settings_hyperlink", page))) {
    const bool subsetCriterion = leftSideId >= 14098 && leftSideId <= 14100;
    const bool show = subsetCriterion || IsCollectionSubmenuId(submenuId);
    if (show) {
      // The later click knows only the link, so the submenu is remembered here to pick the sheet.
      // With left-hand id 14099 and submenu -1 the link shows the subset summary, and a click
      // opens the trial subset sheet.
      m_collectionSubmenuId = submenuId;
      if (subsetCriterion) AdjustTIBLink(link, nullptr);
    }
    ShowInItsSizer(link, show);
  }
  if (wxWindow* help = wxWindow::FindWindowByName("id_helptext_zero_timer", page))
    ShowInItsSizer(help, leftSideId == 15047);
}

// Takes the link itself or a window to search for it; the link wins when both are given. The
// summary gets an empty tag name unless the subset uses a tag that the experiment still has.
void RuleRowRHSChoiceBookWithHiddenCtrl::AdjustTIBLink(wxHyperlinkCtrl* link, wxWindow* window) {
  if (!link && !window) {
    wxLogError("Unable to locate non-null TIB hyperlink.");
    return;
  }
  if (!m_trialSubset) return;
  wxString tagName;
  if (m_trialSubset->usesTag && m_experiment)
    if (Minimal_QVElement* tag = m_experiment->FindElement(QVElementType_Tag, m_trialSubset->GetRangeTagID()))
      tagName = tag->GetName();
  const wxString text = m_trialSubset->GetFriendlySummaryText(tagName);
  wxHyperlinkCtrl* target =
      link ? link : dynamic_cast<wxHyperlinkCtrl*>(wxWindow::FindWindowByName("settings_hyperlink", window));
  if (!target) {
    wxLogError("Unable to locate link for showing: %s", text);
    return;
  }
  target->SetLabel(text);
  if (wxSizer* sizer = target->GetContainingSizer()) sizer->Layout();
}

void RuleRowRHSChoiceBookWithHiddenCtrl::OnSettingsHyperlink(wxHyperlinkEvent& event) {
  auto* sender = dynamic_cast<wxWindow*>(event.GetEventObject());
  OpenSheetForLink(sender);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::OpenSheetForLink(wxWindow* link) {
  // A locked experiment opens no sheet, whatever state the link is in.
  if ((link && !link->IsEnabled()) || (m_experiment && m_experiment->IsLocked(nullptr))) return;
  if (IsCollectionSubmenuId(m_collectionSubmenuId))
    OpenCollectionSheet();
  else
    OpenTrialSubsetSheet();
}

namespace {

constexpr long kSheetStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

}  // namespace

void RuleRowRHSChoiceBookWithHiddenCtrl::OpenCollectionSheet() {
  if (!m_collectionInfo) m_collectionInfo.reset(new CollectionFunctionInfo);
  if (!m_collectionSheet)
    m_collectionSheet = new SheetDialogCollectionExpression(wxGetTopLevelParent(this), 10066,
                                                            _("Select Trial Collection Option"), wxDefaultPosition,
                                                            wxDefaultSize, kSheetStyle);
  // The sheet is made once and used again, so it is given the present data before each showing.
  // ShowWindowModal does not wait for the user, which is why the result comes back through the
  // callback. There the data is copied first, because the page is adjusted from it before the
  // notifier runs.
  m_collectionSheet->ReinitializeWithData(
      m_experiment, *m_collectionInfo,
      [this] {
        *m_collectionInfo = m_collectionSheet->GetCollectionFunctionInfo();
        if (wxWindow* page = GetCurrentPage()) m_collectionInfo->AdjustVisiblePanelsForCurrentInfo(page, m_experiment);
        if (m_changeNotifier) m_changeNotifier();
      },
      m_contextCode);
  m_collectionSheet->ShowWindowModal();
}

void RuleRowRHSChoiceBookWithHiddenCtrl::OpenTrialSubsetSheet() {
  if (!m_trialSubset) m_trialSubset.reset(new TrialSubsetDescription);
  if (!m_subsetSheet)
    m_subsetSheet = new SheetDialogConfigureTIBSubset(wxGetTopLevelParent(this), 10048, _("Subset of Trials"),
                                                      wxDefaultPosition, wxDefaultSize, kSheetStyle);
  m_subsetSheet->ReinitializeWithData(m_experiment, *m_trialSubset, [this] {
    *m_trialSubset = m_subsetSheet->GetTrialSubsetDescription();
    AdjustTIBLink(nullptr, GetCurrentPage());
    if (m_changeNotifier) m_changeNotifier();
  });
  m_subsetSheet->ShowWindowModal();
}

void RuleRowRHSChoiceBookWithHiddenCtrl::OnPageChanged(wxBookCtrlEvent& event) {
  event.Skip();
  // Book events travel up to parent windows, so one from a book nested in a page could arrive here
  // too; the check on the sender keeps it from resending this page's values.
  if (event.GetEventObject() == this && m_reemitOnPageChange) ForceCurrentPageToEmitEvents();
}

void RuleRowRHSChoiceBookWithHiddenCtrl::OnIdle(wxIdleEvent& event) {
  event.Skip();
  wxWindow* page = GetCurrentPage();
  if (m_userInteraction && page && page->GetSizer()) page->GetSizer()->Layout();
  // A wish to open the sheet that the collections page did not meet at once
  // is dropped, so that no sheet opens later out of the blue.
  if (m_autoOpenCollectionSheet) {
    // Cleared before the sheet opens, so that idle events arriving meanwhile do not open it again.
    m_autoOpenCollectionSheet = false;
    if (GetCurrentPageKind() == kCollectionsPageKind) {
      if (m_collectionInfo) m_collectionInfo->AdjustVisiblePanelsForCurrentInfo(page, m_experiment);
      if (m_changeNotifier) m_changeNotifier();
      wxMilliSleep(250);
      OpenSheetForLink(wxWindow::FindWindowByName("settings_hyperlink", page));
    }
  }
  // Cleared last, since the layout above depends on it. A user's action thus counts up to the end
  // of the next idle event.
  m_userInteraction = false;
}
