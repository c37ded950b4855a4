#pragma once
#include <wx/listctrl.h>

// A one-column report list with plain-index selection helpers.
class QVSimpleListView : public wxListView {
 public:
  QVSimpleListView() = default;
  QVSimpleListView(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_SINGLE_SEL);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_SINGLE_SEL);

  void Clear();
  int GetCount() const;
  // Negative when nothing is selected.
  int GetSelection() const;
  void GetSelections(wxArrayInt& rows) const;
  void SetSelection(int row);
  // Select the neighbouring row (wrapping not done) and return its index.
  int SelectNextItem();
  int SelectPreviousItem();

  virtual long Append(const wxString& text);
  virtual long AppendWithData(const wxString& text, void* data);
  virtual long AppendWithIcon(const wxString& text, int image);
  virtual wxUIntPtr GetUserData(long row) const;
  virtual void InitColumns();
  virtual void SetUserData(long row, size_t data);

 private:
  wxDECLARE_DYNAMIC_CLASS(QVSimpleListView);
};

// A simple list whose rows carry a check box drawn as an image.
class QVListCtrlCheckableSimple : public QVSimpleListView {
 public:
  QVListCtrlCheckableSimple() = default;
  QVListCtrlCheckableSimple(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_SINGLE_SEL);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_SINGLE_SEL);

  // The images of the small-icon list, by index; derived lists append theirs after these.
  enum CheckImage { IMAGE_UNCHECKED = 0, IMAGE_CHECKED = 1, IMAGE_DISABLED_UNCHECKED = 2, IMAGE_DISABLED_CHECKED = 3 };

  // The column, then the check images.
  void InitColumns() override;

  virtual void Check(int row, bool checked);
  virtual bool IsChecked(int row) const;
  // A click on a row's box toggles it.
  virtual void DoBehaviorsForIncomingClickOnIcon(long row);

 protected:
  void SetRowImage(int row, int image);
  int GetRowImage(int row) const;

 private:
  void BuildCheckImages();
  void OnLeftDown(wxMouseEvent& event);
  bool m_clicksBound = false;

  wxDECLARE_DYNAMIC_CLASS(QVListCtrlCheckableSimple);
};
