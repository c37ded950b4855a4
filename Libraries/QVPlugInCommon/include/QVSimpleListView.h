#pragma once
#include <wx/listctrl.h>

#include <utility>
#include <vector>

#include <boost/function.hpp>

// XRC makes these lists from their class names in the product's namespace
// ("Quorvel::QVSimpleListView", ...) through wx's own list handler, which
// calls no Create of theirs: each list sets itself up on its first row, or
// when its owner calls InitColumns.

// A one-column report list with plain-index selection helpers. Made with
// wxLC_VIRTUAL, the list keeps its rows' texts and data itself and the control
// draws only the rows in view: the same calls fill and read it.
class QVSimpleListView : public wxListView {
 public:
  QVSimpleListView();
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
  // While on, the user cannot leave the list without a selected row.
  void RequireSelection(bool require);
  // While on, the columns share the list's width evenly at every resize.
  void KeepColumnsEven(bool even = true);
  // Shares the width out now, for a list resized while hidden.
  void ForceResizeManually();
  // Widens the first column, and the list's minimum width, to its widest
  // row, so that no row shows cut.
  void FitWidthToRows();

  virtual long Append(const wxString& text);
  virtual long AppendWithData(const wxString& text, void* data);
  virtual long AppendWithIcon(const wxString& text, int image);
  // Many rows at once, each text with its data, the list frozen meanwhile:
  // thousands of rows cost a fraction of appending them one by one.
  void AppendRowsWithData(const std::vector<std::pair<wxString, void*>>& rows);
  virtual wxUIntPtr GetUserData(long row) const;
  // The column (and, in derived lists, their images); harmless when repeated.
  virtual void InitColumns();
  virtual void SetUserData(long row, size_t data);
  // The list's rows are drawn and clicked in this inner window.
  wxWindow* GetRowsWindow() const;

 protected:
  void EnsureSetUp();
  wxString OnGetItemText(long row, long column) const override;

 private:
  void BindOwnEvents();
  void OnDeselected(wxListEvent& event);
  void OnSize(wxSizeEvent& event);

  bool m_requireSelection = false;
  long m_lastDeselected = 0;
  bool m_keepColumnsEven = false;
  // A virtual list's rows.
  std::vector<std::pair<wxString, wxUIntPtr>> m_virtualRows;

  wxDECLARE_DYNAMIC_CLASS(QVSimpleListView);
};

// A simple list whose rows carry a check box drawn as an image.
class QVListCtrlCheckableSimple : public QVSimpleListView {
 public:
  // Told of a left click (or double click) on a row, after a click on its box
  // has changed the check: the row, and whether the box was hit.
  using ClickObserver = boost::function<void(long row, bool onBox)>;

  QVListCtrlCheckableSimple() = default;
  QVListCtrlCheckableSimple(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_SINGLE_SEL);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_SINGLE_SEL);

  // The images of the small-icon list, by index; derived lists append theirs after these.
  enum CheckImage { IMAGE_UNCHECKED = 0, IMAGE_CHECKED = 1, IMAGE_DISABLED_UNCHECKED = 2, IMAGE_DISABLED_CHECKED = 3 };

  // The column, then the check images.
  void InitColumns() override;
  long Append(const wxString& text) override;

  virtual void Check(int row, bool checked);
  virtual bool IsChecked(int row) const;
  int GetNumberOfCheckedItems() const;
  // A click on a row's box toggles it.
  virtual void DoBehaviorsForIncomingClickOnIcon(long row);
  // Either may be empty.
  void SetLeftClickObservers(ClickObserver singleClick, ClickObserver doubleClick);

 protected:
  void SetRowImage(int row, int image);
  int GetRowImage(int row) const;

 private:
  void BuildCheckImages();
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftDoubleClick(wxMouseEvent& event);
  bool m_imagesBuilt = false;
  bool m_clicksBound = false;
  ClickObserver m_singleClick;
  ClickObserver m_doubleClick;

  wxDECLARE_DYNAMIC_CLASS(QVListCtrlCheckableSimple);
};

// A simple list whose rows show a colour swatch before their name.
class QVListCtrlColor : public QVSimpleListView {
 public:
  QVListCtrlColor() = default;
  QVListCtrlColor(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_SINGLE_SEL);

  long AppendColor(const wxString& name, const wxColour& colour);

 private:
  wxDECLARE_DYNAMIC_CLASS(QVListCtrlColor);
};
