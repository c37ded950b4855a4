/*
 * Shows up to five small columns, each an icon or a number above a caption, that follow the state
 * of the element being edited. All columns are built at once and hidden; handing in a getter
 * stores it and reveals its column. From then on the idle handler calls the getters, compares each
 * result with the value last shown and touches the controls only on a difference. Nothing is
 * pushed to the panel, so a change in the element appears at the next idle pass while the panel is
 * on screen.
 */
#include "GuiViewClasses/MiscGui/AtAGlancePanel.h"

#include "HalvornImagesArtworkEtc.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

using Halvorn::HalvornImagesArtworkEtc;

namespace {

const wxColour kOnColour(0, 0, 255);
const wxColour kOffColour(0, 0, 0);
const wxColour kZeroCountColour(76, 76, 76);

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(AtAGlancePanel, wxPanel);

wxBEGIN_EVENT_TABLE(AtAGlancePanel, wxPanel)
  EVT_IDLE(AtAGlancePanel::OnIdle)
wxEND_EVENT_TABLE()

AtAGlancePanel::AtAGlancePanel() = default;

AtAGlancePanel::AtAGlancePanel(int mode, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style)
    : m_mode(mode) {
  // The base class was default-constructed, so the window exists only after this call; the child
  // controls need it as their parent.
  wxPanel::Create(parent, id, pos, size, style, wxPanelNameStr);
  CreateControls();
  // Columns stay hidden until their setter runs. A wx sizer gives hidden items no room, so the Fit
  // below starts the panel without any column.
  for (wxWindow* window : GetChildren()) window->Hide();
  SetModeToolTips();
  GetSizer()->Fit(this);
}

wxBitmap AtAGlancePanel::GetBitmapResource(const wxString& name) {
  if (name == "icon_randomize_off.png") return HalvornImagesArtworkEtc::GetIcon_AaGRandomizeOff();
  if (name == "icon_looping_off.png") return HalvornImagesArtworkEtc::GetIcon_AaGLoopingOff();
  if (name == "icon_tags_off.png") return HalvornImagesArtworkEtc::GetIcon_AaGTagsOff();
  return wxNullBitmap;
}

wxIcon AtAGlancePanel::GetIconResource(const wxString&) { return wxNullIcon; }

void AtAGlancePanel::CreateControls() {
  // Two rows of five cells, filled row by row: the five controls added first form the top row, and
  // the five captions must follow in the same order to land beneath them.
  auto* grid = new wxFlexGridSizer(2, 5, 0, 0);
  SetSizer(grid);
  const int centred = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;
  m_randomizeIcon = new wxStaticBitmap(this, ID_RANDOMIZE_ICON, GetBitmapResource("icon_randomize_off.png"),
                                       wxDefaultPosition, wxSize(22, 15));
  grid->Add(m_randomizeIcon, 0, centred | wxLEFT | wxRIGHT, 5);
  m_tagsIcon = new wxStaticBitmap(this, ID_TAGS_ICON, GetBitmapResource("icon_tags_off.png"), wxDefaultPosition,
                                  wxSize(22, 15));
  grid->Add(m_tagsIcon, 0, centred | wxALL, 5);
  m_loopingIcon = new wxStaticBitmap(this, ID_LOOPING_ICON, GetBitmapResource("icon_looping_off.png"),
                                     wxDefaultPosition, wxSize(22, 16));
  grid->Add(m_loopingIcon, 0, centred | wxLEFT | wxRIGHT, 5);
  m_rulesCountLabel = new wxStaticText(this, ID_RULES_COUNT, _("0"));
  grid->Add(m_rulesCountLabel, 0, centred | wxLEFT | wxRIGHT, 5);
  m_childCountLabel = new wxStaticText(this, ID_CHILDREN_COUNT, _("3"));
  grid->Add(m_childCountLabel, 0, centred | wxLEFT | wxRIGHT, 5);

  const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // The cast drops the fraction: a 9 point GUI font gives 8.1 and so 8 points.
  const wxFont small(static_cast<int>(gui.GetPointSize() * 0.9), gui.GetFamily(), gui.GetStyle(), gui.GetWeight(),
                     gui.GetUnderlined(), gui.GetFaceName());
  auto caption = [&](int id, const wxString& text) {
    auto* label = new wxStaticText(this, id, text);
    label->SetFont(small);
    grid->Add(label, 0, centred | wxLEFT | wxRIGHT, 15);
    return label;
  };
  m_randomizeCaption = caption(ID_RANDOMIZE_CAPTION, _("OFF"));
  m_tagsCaption = caption(ID_TAGS_CAPTION, _("NO TAGS"));
  m_loopingCaption = caption(ID_LOOPING_CAPTION, _("OFF"));
  m_rulesCaption = caption(ID_RULES_CAPTION, _("RULES"));
  m_childCaption = caption(ID_CHILDREN_CAPTION, _("TRIALS"));

  // The casts give the braced list a single element type, without which the loop would not
  // compile.
  for (wxWindow* window : {static_cast<wxWindow*>(m_randomizeIcon), static_cast<wxWindow*>(m_randomizeCaption)})
    window->SetToolTip(_("Shows if randomization is enabled"));
  for (wxWindow* window : {static_cast<wxWindow*>(m_tagsIcon), static_cast<wxWindow*>(m_tagsCaption)})
    window->SetToolTip(_("Shows if tags are set"));
  for (wxWindow* window : {static_cast<wxWindow*>(m_loopingIcon), static_cast<wxWindow*>(m_loopingCaption)})
    window->SetToolTip(_("Shows if looping is enabled"));
}

// The mode only words these tool tips. Whether the caption reads trials or events depends on
// m_childrenAreTrials, so a caller has to choose both to match.
void AtAGlancePanel::SetModeToolTips() {
  const wxString rules = m_mode == 0 ? _("Number of rules used in this block") : _("Number of rules used in this trial");
  const wxString children = m_mode == 0 ? _("Number of trials in this block") : _("Number of events in this trial");
  m_rulesCountLabel->SetToolTip(rules);
  m_rulesCaption->SetToolTip(rules);
  m_childCountLabel->SetToolTip(children);
  m_childCaption->SetToolTip(children);
}

// The controls are null in a default-constructed panel, hence the early return. An icon or number
// and its caption are created together, so testing one is enough.
void AtAGlancePanel::ShowColumn(wxWindow* top, wxWindow* caption) {
  if (!top) return;
  top->Show();
  caption->Show();
  Layout();
}

void AtAGlancePanel::SetRandomizationGetter(const StateGetter& getter) {
  m_randomization = getter;
  ShowColumn(m_randomizeIcon, m_randomizeCaption);
}

void AtAGlancePanel::SetLoopingGetter(const StateGetter& getter) {
  m_looping = getter;
  ShowColumn(m_loopingIcon, m_loopingCaption);
}

void AtAGlancePanel::SetTagsGetter(const StateGetter& getter) {
  m_tags = getter;
  ShowColumn(m_tagsIcon, m_tagsCaption);
}

// The flag is kept for OnIdle, which picks the caption words from it; the getter itself is not
// called here.
void AtAGlancePanel::SetChildCountGetter(const CountGetter& getter, int childrenAreTrials) {
  m_childCount = getter;
  m_childrenAreTrials = childrenAreTrials != 0;
  ShowColumn(m_childCountLabel, m_childCaption);
}

void AtAGlancePanel::SetRulesCountGetter(const CountGetter& getter) {
  m_rulesCount = getter;
  ShowColumn(m_rulesCountLabel, m_rulesCaption);
}

// The remembered flags start as false, which matches the OFF icons and captions from
// CreateControls, so a first result of false needs no work. Returning early on an equal value
// avoids repainting at every idle pass.
bool AtAGlancePanel::UpdateState(const StateGetter& getter, bool& remembered, wxStaticBitmap* icon,
                                 wxStaticText* caption, const wxBitmap& onIcon, const wxBitmap& offIcon,
                                 const wxString& onText, const wxString& offText) {
  if (!getter) return false;
  const bool value = getter();
  if (value == remembered) return false;
  remembered = value;
  icon->SetBitmap(value ? onIcon : offIcon);
  caption->SetLabel(value ? onText : offText);
  caption->SetForegroundColour(value ? kOnColour : kOffColour);
  return true;
}

// The remembered text starts empty, so the first non-empty result replaces the initial numbers.
// For rules, "1" gives a blue "RULE", "4" a blue "RULES", and "0" a grey number above a black
// "RULES".
bool AtAGlancePanel::UpdateCount(const CountGetter& getter, wxString& remembered, wxStaticText* count,
                                 wxStaticText* caption, const wxString& singular, const wxString& plural) {
  if (!getter) return false;
  const wxString text = getter();
  if (text == remembered) return false;
  count->SetLabel(text);
  // The getter delivers text, so zero and one are recognised by exact comparison; "00" would count
  // as non-zero and take the plural.
  const bool zero = text == "0";
  count->SetForegroundColour(zero ? kZeroCountColour : kOnColour);
  caption->SetForegroundColour(zero ? kOffColour : kOnColour);
  caption->SetLabel(text == "1" ? singular : plural);
  remembered = text;
  return true;
}

// Runs on the GUI thread at each idle event, so slow getters would make the whole interface
// sluggish. While the panel is off screen nothing is polled, and the remembered values let it
// catch up once it is visible again.
void AtAGlancePanel::OnIdle(wxIdleEvent&) {
  if (!IsShownOnScreen()) return;
  bool changed = false;
  // The |= evaluates every update even after one has reported a change; a short-circuiting ||
  // would leave the later columns stale for that pass.
  changed |= UpdateState(m_randomization, m_randomizationOn, m_randomizeIcon, m_randomizeCaption,
                         HalvornImagesArtworkEtc::GetIcon_AaGRandomizeOn(),
                         HalvornImagesArtworkEtc::GetIcon_AaGRandomizeOff(), "ON", "OFF");
  changed |= UpdateState(m_looping, m_loopingOn, m_loopingIcon, m_loopingCaption,
                         HalvornImagesArtworkEtc::GetIcon_AaGLoopingOn(),
                         HalvornImagesArtworkEtc::GetIcon_AaGLoopingOff(), "ON", "OFF");
  changed |= UpdateState(m_tags, m_tagsSet, m_tagsIcon, m_tagsCaption, HalvornImagesArtworkEtc::GetIcon_AaGTagsOn(),
                         HalvornImagesArtworkEtc::GetIcon_AaGTagsOff(), "HAS TAGS", "NO TAGS");
  changed |= UpdateCount(m_rulesCount, m_shownRulesCount, m_rulesCountLabel, m_rulesCaption, "RULE", "RULES");
  changed |= UpdateCount(m_childCount, m_shownChildCount, m_childCountLabel, m_childCaption,
                         m_childrenAreTrials ? "TRIAL" : "EVENT", m_childrenAreTrials ? "TRIALS" : "EVENTS");
  // New captions can differ in width, as "OFF" and "ON" do, so the columns are placed again, once
  // for all changes together.
  if (changed) Layout();
}
