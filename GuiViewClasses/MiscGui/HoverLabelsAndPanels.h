#pragma once
// A row that behaves like a large link: an icon, a title and a grey detail
// line; hovering any part turns the title blue and swaps the icon, and a click
// anywhere reaches the dialog as a button event carrying the row's id.
#include <wx/icon.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

class PanelWithHoverActions;

// The title line.
class LabelOne : public wxStaticText {
 public:
  LabelOne() = default;
  LabelOne(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize, long style = 0);

  bool IsHovered() const { return m_hovered; }
  void ClearHovered() { m_hovered = false; }
  void SetHighlight(bool highlight);

 private:
  void OnMouse(wxMouseEvent& event);

  PanelWithHoverActions* m_row = nullptr;
  bool m_hovered = false;

  wxDECLARE_DYNAMIC_CLASS(LabelOne);
  wxDECLARE_EVENT_TABLE();
};

// The grey detail line.
class LabelTwo : public wxStaticText {
 public:
  LabelTwo() = default;
  LabelTwo(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize, long style = 0);

  bool IsHovered() const { return m_hovered; }
  void ClearHovered() { m_hovered = false; }
  // Secondary text: grey, at 0.95 of the GUI font.
  void ApplySecondaryLook();

 private:
  void OnMouse(wxMouseEvent& event);

  PanelWithHoverActions* m_row = nullptr;
  bool m_hovered = false;

  wxDECLARE_DYNAMIC_CLASS(LabelTwo);
  wxDECLARE_EVENT_TABLE();
};

class StaticBitmapWithHoverNotification : public wxStaticBitmap {
 public:
  StaticBitmapWithHoverNotification() = default;
  StaticBitmapWithHoverNotification(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                    long style = 0);

  bool IsHovered() const { return m_hovered; }
  void ClearHovered() { m_hovered = false; }
  void SetHovered(bool hovered) { m_hovered = hovered; }

 private:
  void OnMouse(wxMouseEvent& event);

  PanelWithHoverActions* m_row = nullptr;
  bool m_hovered = false;

  wxDECLARE_DYNAMIC_CLASS(StaticBitmapWithHoverNotification);
  wxDECLARE_EVENT_TABLE();
};

class PanelWithHoverActions : public wxPanel {
 public:
  static const int kTitleId = 10012;
  static const int kDetailId = 10013;

  PanelWithHoverActions() = default;
  PanelWithHoverActions(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

  // 1 to 4: the numbered circles; 5: the open-file circle; others: no icons.
  void SetIconKind(int kind);
  void SetTexts(const wxString& title, const wxString& detail, const wxString& path);
  const wxString& GetPath() const { return m_path; }
  // Shows or clears the hover look at once, painted before the call returns.
  void SetForcedHover(bool hovered);
  void UpdateHoverState();
  // Queues the row's click: a button event with the row's id.
  void FireClick();

  bool IsHoverShown() const { return m_hovered; }
  LabelOne* GetTitle() const { return m_title; }
  LabelTwo* GetDetail() const { return m_detail; }
  StaticBitmapWithHoverNotification* GetNormalIcon() const { return m_normalIcon; }
  StaticBitmapWithHoverNotification* GetHoverIcon() const { return m_hoverIcon; }

  static wxBitmap GetBitmapResource(const wxString& name);
  static wxIcon GetIconResource(const wxString& name);

 private:
  void CreateControls();
  void OnIdle(wxIdleEvent& event);
  void OnMouse(wxMouseEvent& event);

  int m_rowId = wxID_ANY;
  wxString m_path;
  wxBoxSizer* m_iconSizer = nullptr;
  StaticBitmapWithHoverNotification* m_normalIcon = nullptr;
  StaticBitmapWithHoverNotification* m_hoverIcon = nullptr;
  LabelOne* m_title = nullptr;
  LabelTwo* m_detail = nullptr;
  bool m_hovered = false;
  bool m_selfHovered = false;

  wxDECLARE_DYNAMIC_CLASS(PanelWithHoverActions);
  wxDECLARE_EVENT_TABLE();
};
