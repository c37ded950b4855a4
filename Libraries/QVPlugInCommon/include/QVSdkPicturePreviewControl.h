#pragma once
#include <wx/bitmap.h>
#include <wx/panel.h>

namespace QuorvelSDK {

// A panel that shows one picture, scaled down to fit and centred.
class QVSdkPicturePreviewControl : public wxPanel {
 public:
  QVSdkPicturePreviewControl();

  // False, showing nothing, when the file is not a picture wx can read.
  bool ShowPicture(const wxString& path);
  void ClearPicture();
  bool HasPicture() const { return m_picture.IsOk(); }
  const wxString& GetPicturePath() const { return m_path; }

 private:
  void OnPaint(wxPaintEvent& event);

  wxImage m_picture;
  wxString m_path;
  wxDECLARE_DYNAMIC_CLASS(QVSdkPicturePreviewControl);
};

}  // namespace QuorvelSDK
