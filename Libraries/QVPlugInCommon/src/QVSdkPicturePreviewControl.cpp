/*
 * Shows one picture centred in a panel, shrunk to fit but never enlarged. Loading or clearing
 * replaces the held image and path and asks for a repaint. Painting scales from the full-size
 * image, so repeated resizing does not degrade it.
 */
#include "QVSdkPicturePreviewControl.h"

#include <wx/dcbuffer.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <algorithm>

namespace QuorvelSDK {

wxIMPLEMENT_DYNAMIC_CLASS(QVSdkPicturePreviewControl, wxPanel);

QVSdkPicturePreviewControl::QVSdkPicturePreviewControl() {
  // wxAutoBufferedPaintDC needs this style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &QVSdkPicturePreviewControl::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    Refresh();
    event.Skip();
  });
}

bool QVSdkPicturePreviewControl::ShowPicture(const wxString& path) {
  wxImage picture;
  {
    wxLogNull quiet;  // an unreadable file just shows nothing
    if (wxFileExists(path)) picture.LoadFile(path);
  }
  // A failed load also replaces the earlier picture.
  m_picture = picture;
  m_path = picture.IsOk() ? path : wxString();
  Refresh();
  return picture.IsOk();
}

void QVSdkPicturePreviewControl::ClearPicture() {
  m_picture = wxImage();
  m_path.clear();
  Refresh();
}

void QVSdkPicturePreviewControl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  if (!m_picture.IsOk()) return;
  const wxSize area = GetClientSize();
  if (area.x <= 0 || area.y <= 0) return;
  // A 400x200 picture in a 100x100 area gives min(1, 0.25, 0.5) = 0.25, so it is drawn 100x50 at
  // (0, 25).
  const double scale = std::min({1.0, static_cast<double>(area.x) / m_picture.GetWidth(),
                                 static_cast<double>(area.y) / m_picture.GetHeight()});
  // A very thin picture could round down to 0, which Scale does not accept.
  const int width = std::max(1, static_cast<int>(m_picture.GetWidth() * scale));
  const int height = std::max(1, static_cast<int>(m_picture.GetHeight() * scale));
  const wxBitmap shown(scale < 1.0 ? m_picture.Scale(width, height, wxIMAGE_QUALITY_HIGH) : m_picture);
  dc.DrawBitmap(shown, (area.x - width) / 2, (area.y - height) / 2, true);
}

}  // namespace QuorvelSDK
