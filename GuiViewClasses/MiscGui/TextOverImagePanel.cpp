#include "GuiViewClasses/MiscGui/TextOverImagePanel.h"

#include "HalvornImagesArtworkEtc.h"

#include <wx/dcclient.h>
#include <wx/image.h>

wxIMPLEMENT_DYNAMIC_CLASS(TextOverImagePanel, wxPanel);
wxBEGIN_EVENT_TABLE(TextOverImagePanel, wxPanel)
  EVT_PAINT(TextOverImagePanel::OnPaint)
wxEND_EVENT_TABLE()

TextOverImagePanel::TextOverImagePanel(const wxString& kind, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style) {
  using Art = Halvorn::HalvornImagesArtworkEtc;
  wxPanel::Create(parent, id, pos, size, style, wxPanelNameStr);
  if (kind == "Children") {
    m_left = Art::GetIcon_AaGChildrenLeft();
    m_middle = Art::GetIcon_AaGChildrenMid();
    m_right = Art::GetIcon_AaGChildrenRight();
    m_zero = Art::GetIcon_AaGChildrenZero();
  } else if (kind == "Rules") {
    m_left = Art::GetIcon_AaGRulesLeft();
    m_middle = Art::GetIcon_AaGRulesMid();
    m_right = Art::GetIcon_AaGRulesRight();
    m_zero = Art::GetIcon_AaGRulesZero();
  }
  if (m_left.IsOk() && m_middle.IsOk())
    SetInitialSize(wxSize(2 * m_left.GetWidth() + m_middle.GetWidth(), m_left.GetHeight()));
}

void TextOverImagePanel::SetText(const wxString& text) {
  if (text == m_text) return;
  m_text = text;
  Refresh();
  Update();
}

void TextOverImagePanel::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  wxCoord tw = 0, th = 0;
  dc.GetTextExtent(m_text, &tw, &th);
  dc.SetTextForeground(wxColour(0, 0, 255));
  dc.SetBackgroundMode(wxTRANSPARENT);

  // Without pictures there is no middle width to stretch by: the text alone.
  if (!m_left.IsOk() || !m_middle.IsOk() || !m_right.IsOk() || !m_zero.IsOk() || m_middle.GetWidth() == 0) {
    dc.DrawText(m_text, 1, 0);
    SetInitialSize(wxSize(tw + 2, th));
    return;
  }
  if (m_text == "0") {
    dc.DrawBitmap(m_zero, 0, 0, true);
    SetInitialSize(m_zero.GetSize());
    return;
  }
  const int mw = m_middle.GetWidth(), mh = m_middle.GetHeight(), lw = m_left.GetWidth();
  dc.DrawBitmap(m_left, 0, 0, true);
  int w = mw;
  const int quotient = tw / mw;
  if (quotient > 1) {
    w = mw * quotient + 4;
    wxImage stretched = m_middle.ConvertToImage();
    stretched.Rescale(w, mh, wxIMAGE_QUALITY_NORMAL);
    dc.DrawBitmap(wxBitmap(stretched), lw, 0, true);
  } else {
    dc.DrawBitmap(m_middle, lw, 0, true);
  }
  dc.DrawBitmap(m_right, lw + w, 0, true);
  SetInitialSize(wxSize(lw + w + m_right.GetWidth(), m_left.GetHeight()));
  dc.DrawText(m_text, lw + w / 2 - tw / 2 + 1, mh / 2 - th / 2 - 1);
}
