#pragma once
// A tab-like picture made of a left end, a middle that stretches with the
// text, and a right end, with a short blue text over it; the text "0" shows
// the "zero" picture instead.
#include <wx/bitmap.h>
#include <wx/panel.h>

class TextOverImagePanel : public wxPanel {
 public:
  TextOverImagePanel() = default;
  // Kinds "Children" and "Rules" have pictures; any other kind has none and
  // shows only its text.
  TextOverImagePanel(const wxString& kind, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

  void SetText(const wxString& text);
  const wxString& GetText() const { return m_text; }

 private:
  void OnPaint(wxPaintEvent& event);

  wxBitmap m_left;
  wxBitmap m_middle;
  wxBitmap m_right;
  wxBitmap m_zero;
  wxString m_text;

  wxDECLARE_DYNAMIC_CLASS(TextOverImagePanel);
  wxDECLARE_EVENT_TABLE();
};
