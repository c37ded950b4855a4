/*
 * Turns wxListView into a simple list of text rows, with one variant that shows check boxes and
 * another that shows colour swatches, both drawn as row images. A report list needs a column
 * before it takes rows, so creation adds one and the append methods check again. In virtual mode
 * the rows live in m_virtualRows and the control knows only their number; otherwise the control
 * stores text and data itself. A check state exists only as the row's image index.
 */
#include "QVSimpleListView.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/wupdlock.h>

#include <algorithm>

// The class names XRC subclasses use are those of the product's namespace.
#define QV_IMPLEMENT_NAMED_DYNAMIC_CLASS(name, xrcName, base)                                              \
  wxClassInfo name::ms_classInfo(wxT(xrcName), &base::ms_classInfo, nullptr, static_cast<int>(sizeof(name)), \
                                 name::wxCreateObject);                                                     \
  wxClassInfo* name::GetClassInfo() const { return &name::ms_classInfo; }                                   \
  wxObject* name::wxCreateObject() { return new name; }

QV_IMPLEMENT_NAMED_DYNAMIC_CLASS(QVSimpleListView, "Quorvel::QVSimpleListView", wxListView)
QV_IMPLEMENT_NAMED_DYNAMIC_CLASS(QVListCtrlCheckableSimple, "Quorvel::QVListCtrlCheckableSimple", QVSimpleListView)
QV_IMPLEMENT_NAMED_DYNAMIC_CLASS(QVListCtrlColor, "Quorvel::QVListCtrlColor", QVSimpleListView)

QVSimpleListView::QVSimpleListView() { BindOwnEvents(); }

QVSimpleListView::QVSimpleListView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style) {
  // Bound before the window exists, so that no event from its creation is missed.
  BindOwnEvents();
  Create(parent, id, pos, size, style);
}

bool QVSimpleListView::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
  // A style without a view mode, such as wxLC_SINGLE_SEL alone, becomes a report list.
  if (!(style & (wxLC_REPORT | wxLC_LIST | wxLC_ICON | wxLC_SMALL_ICON))) style |= wxLC_REPORT;
  if (!wxListView::Create(parent, id, pos, size, style)) return false;
  InitColumns();
  return true;
}

void QVSimpleListView::BindOwnEvents() {
  Bind(wxEVT_LIST_ITEM_DESELECTED, &QVSimpleListView::OnDeselected, this);
  Bind(wxEVT_SIZE, &QVSimpleListView::OnSize, this);
}

void QVSimpleListView::InitColumns() {
  if (InReportView() && GetColumnCount() == 0) InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 250);
}

// Covers a list whose window was made without the Create above: the first append then adds the
// missing column.
void QVSimpleListView::EnsureSetUp() {
  if (InReportView() && GetColumnCount() == 0) InitColumns();
}

wxWindow* QVSimpleListView::GetRowsWindow() const {
  // wxWidgets declares the rows window's class only by name: it is found
  // among the children by address.
  for (wxWindow* inner : GetChildren())
    if (static_cast<const void*>(inner) == static_cast<const void*>(m_mainWin)) return inner;
  return nullptr;
}

void QVSimpleListView::Clear() {
  m_virtualRows.clear();
  DeleteAllItems();
}

int QVSimpleListView::GetCount() const { return GetItemCount(); }

// Gives -1 when nothing is selected, which the stepping methods below count on.
int QVSimpleListView::GetSelection() const { return static_cast<int>(GetFirstSelected()); }

void QVSimpleListView::GetSelections(wxArrayInt& rows) const {
  rows.clear();
  for (long row = GetFirstSelected(); row != -1; row = GetNextSelected(row)) rows.push_back(static_cast<int>(row));
}

void QVSimpleListView::SetSelection(int row) {
  // The search for the next selected row starts after the given index, so deselecting that row
  // does not disturb the walk. A row out of range, such as -1, just clears the selection.
  for (long selected = GetFirstSelected(); selected != -1; selected = GetNextSelected(selected))
    Select(selected, false);
  if (row >= 0 && row < GetItemCount()) {
    Select(row, true);
    Focus(row);
  }
}

// With nothing selected, -1 + 1 selects row 0. On the last row the selection stays where it is.
int QVSimpleListView::SelectNextItem() {
  const int next = GetSelection() + 1;
  if (next < GetItemCount()) SetSelection(next);
  return GetSelection();
}

// With nothing selected, previous is -2, so nothing changes and the result is -1.
int QVSimpleListView::SelectPreviousItem() {
  const int previous = GetSelection() - 1;
  if (previous >= 0) SetSelection(previous);
  return GetSelection();
}

// The rule applies at once by selecting the first row; an empty list stays without a selection.
void QVSimpleListView::RequireSelection(bool require) {
  m_requireSelection = require;
  if (require && GetSelection() < 0 && GetItemCount() > 0) SetSelection(0);
}

void QVSimpleListView::OnDeselected(wxListEvent& event) {
  event.Skip();
  if (!m_requireSelection) return;
  m_lastDeselected = event.GetIndex();
  // The list may be selecting another row next: look once it is done.
  CallAfter([this] {
    // The state may have changed since the event, so all of it is tested again: the rule may be
    // off, another row selected or the list emptied.
    if (!m_requireSelection || GetSelection() >= 0 || GetItemCount() == 0) return;
    // If row 4 of five was deselected and then deleted, min(4, 3) selects row 3, the new last row.
    SetSelection(static_cast<int>(std::min<long>(m_lastDeselected, GetItemCount() - 1)));
  });
}

void QVSimpleListView::KeepColumnsEven(bool even) {
  m_keepColumnsEven = even;
  if (even) ForceResizeManually();
}

void QVSimpleListView::ForceResizeManually() {
  const int columns = GetColumnCount();
  if (columns == 0) return;
  const int width = GetClientSize().x;
  if (width <= 0) return;
  // The division drops the remainder: 100 pixels over 3 columns give 33 each and leave one unused.
  for (int column = 0; column < columns; ++column) SetColumnWidth(column, width / columns);
}

// Widens the first column and the list's minimum width to the longest text, and never narrows
// either. With text of 120 pixels, an image of 16 and no display scaling, the column needs 120 +
// 16 + 16 = 152; the list adds the scroll bar and 4 more.
void QVSimpleListView::FitWidthToRows() {
  EnsureSetUp();
  if (GetColumnCount() == 0) return;
  int widest = 0;
  for (long row = 0; row < GetItemCount(); ++row) widest = std::max(widest, GetTextExtent(GetItemText(row)).x);
  int imageWidth = 0, imageHeight = 0;
  if (wxImageList* images = GetImageList(wxIMAGE_LIST_SMALL); images && images->GetImageCount() > 0)
    images->GetSize(0, imageWidth, imageHeight);
  // The margins the list draws around a row's image and text.
  const int column = widest + imageWidth + FromDIP(16);
  if (column > GetColumnWidth(0)) SetColumnWidth(0, column);
  const int list = column + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + FromDIP(4);
  if (list > GetMinSize().x) SetMinSize(wxSize(list, GetMinSize().y));
}

void QVSimpleListView::OnSize(wxSizeEvent& event) {
  event.Skip();
  // Deferred so that the handlers reached through Skip have finished with the new size first.
  if (m_keepColumnsEven) CallAfter(&QVSimpleListView::ForceResizeManually);
}

long QVSimpleListView::Append(const wxString& text) {
  // Append and AppendWithData call each other, but in opposite modes, so they do not loop: a
  // virtual list ends in AppendRowsWithData, any other in InsertItem.
  if (IsVirtual()) return AppendWithData(text, nullptr);
  EnsureSetUp();
  return InsertItem(GetItemCount(), text);
}

long QVSimpleListView::AppendWithData(const wxString& text, void* data) {
  if (IsVirtual()) {
    AppendRowsWithData({{text, data}});
    return GetItemCount() - 1;
  }
  const long row = Append(text);
  // The pointer is kept as a plain integer, and nothing here deletes what it points to.
  SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(data));
  return row;
}

void QVSimpleListView::AppendRowsWithData(const std::vector<std::pair<wxString, void*>>& rows) {
  EnsureSetUp();
  if (IsVirtual()) {
    for (const auto& [text, data] : rows) m_virtualRows.emplace_back(text, reinterpret_cast<wxUIntPtr>(data));
    // The count follows the stored rows, since the control may ask for the text of any row it has
    // been told of.
    SetItemCount(static_cast<long>(m_virtualRows.size()));
    Refresh();
    return;
  }
  // Holds back redrawing until the whole batch is in.
  wxWindowUpdateLocker frozen(this);
  wxListItem item;
  item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_DATA);
  item.SetColumn(0);
  for (const auto& [text, data] : rows) {
    // One item serves all rows; the count grows with each insertion, so its id must be set anew to
    // append at the end.
    item.SetId(GetItemCount());
    item.SetText(text);
    item.SetData(data);
    InsertItem(item);
  }
}

long QVSimpleListView::AppendWithIcon(const wxString& text, int image) {
  EnsureSetUp();
  return InsertItem(GetItemCount(), text, image);
}

wxUIntPtr QVSimpleListView::GetUserData(long row) const {
  // A virtual control stores no data per row, so it comes from m_virtualRows, with 0 for a row out
  // of range.
  if (!IsVirtual()) return GetItemData(row);
  return row >= 0 && static_cast<size_t>(row) < m_virtualRows.size() ? m_virtualRows[static_cast<size_t>(row)].second
                                                                      : 0;
}

void QVSimpleListView::SetUserData(long row, size_t data) {
  if (!IsVirtual())
    SetItemPtrData(row, static_cast<wxUIntPtr>(data));
  else if (row >= 0 && static_cast<size_t>(row) < m_virtualRows.size())
    m_virtualRows[static_cast<size_t>(row)].second = static_cast<wxUIntPtr>(data);
}

// The control calls this in virtual mode for the rows it shows. The column is ignored.
wxString QVSimpleListView::OnGetItemText(long row, long) const {
  return row >= 0 && static_cast<size_t>(row) < m_virtualRows.size() ? m_virtualRows[static_cast<size_t>(row)].first
                                                                     : wxString();
}

QVListCtrlCheckableSimple::QVListCtrlCheckableSimple(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                     const wxSize& size, long style) {
  // The base's default constructor has already bound the list's own events, so only the window
  // remains to be made.
  Create(parent, id, pos, size, style);
}

bool QVListCtrlCheckableSimple::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style) {
  return QVSimpleListView::Create(parent, id, pos, size, style);
}

// Can run repeatedly: the two flags let the images be built and the clicks be bound once. The rows
// window receives the mouse events, not the list around it. If it is not there yet, m_clicksBound
// stays false and a later call tries again.
void QVListCtrlCheckableSimple::InitColumns() {
  QVSimpleListView::InitColumns();
  if (!m_imagesBuilt) BuildCheckImages();
  if (!m_clicksBound)
    if (wxWindow* rows = GetRowsWindow()) {
      rows->Bind(wxEVT_LEFT_DOWN, &QVListCtrlCheckableSimple::OnLeftDown, this);
      rows->Bind(wxEVT_LEFT_DCLICK, &QVListCtrlCheckableSimple::OnLeftDoubleClick, this);
      m_clicksBound = true;
    }
}

long QVListCtrlCheckableSimple::Append(const wxString& text) {
  // The image index given to the new row needs the image list in place.
  if (!m_imagesBuilt) InitColumns();
  return InsertItem(GetItemCount(), text, IMAGE_UNCHECKED);
}

void QVListCtrlCheckableSimple::BuildCheckImages() {
  m_imagesBuilt = true;
  const wxSize box(16, 16);
  auto* images = new wxImageList(box.x, box.y, true);
  // The order sets the image indexes: 0 unchecked, 1 checked, 2 disabled unchecked, 3 disabled
  // checked. The IMAGE_ constants must agree with it.
  const int flags[] = {0, wxCONTROL_CHECKED, wxCONTROL_DISABLED, wxCONTROL_CHECKED | wxCONTROL_DISABLED};
  for (int flag : flags) {
    wxBitmap bitmap(box);
    {
      // The inner block ends the DC before the bitmap is added, because a bitmap still selected
      // into a DC should not be used elsewhere.
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      wxRendererNative::Get().DrawCheckBox(this, dc, wxRect(box), flag);
    }
    images->Add(bitmap);
  }
  // The list takes ownership of the images, so they are not deleted here.
  AssignImageList(images, wxIMAGE_LIST_SMALL);
}

int QVListCtrlCheckableSimple::GetRowImage(int row) const {
  wxListItem item;
  item.SetId(row);
  item.SetMask(wxLIST_MASK_IMAGE);
  if (!GetItem(item)) return IMAGE_UNCHECKED;
  return item.GetImage();
}

void QVListCtrlCheckableSimple::SetRowImage(int row, int image) { SetItemImage(row, image); }

void QVListCtrlCheckableSimple::Check(int row, bool checked) {
  if (row < 0 || row >= GetItemCount()) return;
  if (!m_imagesBuilt) InitColumns();
  SetRowImage(row, checked ? IMAGE_CHECKED : IMAGE_UNCHECKED);
}

bool QVListCtrlCheckableSimple::IsChecked(int row) const {
  if (row < 0 || row >= GetItemCount()) return false;
  // Images a derived list adds (a partial check, say) mark checked rows too.
  const int image = GetRowImage(row);
  // Indexes 1 and 3 count as checked, 0 and 2 do not, and 4 or more do. A row without an image has
  // -1 and counts as unchecked.
  return image > IMAGE_UNCHECKED && image != IMAGE_DISABLED_UNCHECKED;
}

int QVListCtrlCheckableSimple::GetNumberOfCheckedItems() const {
  int checked = 0;
  for (int row = 0; row < GetItemCount(); ++row)
    if (IsChecked(row)) ++checked;
  return checked;
}

void QVListCtrlCheckableSimple::DoBehaviorsForIncomingClickOnIcon(long row) { Check(row, !IsChecked(row)); }

void QVListCtrlCheckableSimple::SetLeftClickObservers(ClickObserver singleClick, ClickObserver doubleClick) {
  m_singleClick = std::move(singleClick);
  m_doubleClick = std::move(doubleClick);
}

void QVListCtrlCheckableSimple::OnLeftDown(wxMouseEvent& event) {
  int flags = 0;
  const long row = HitTest(event.GetPosition(), flags);
  const bool onBox = row != wxNOT_FOUND && (flags & wxLIST_HITTEST_ONITEMICON);
  // The box changes before the observer is called, so the observer sees the new state. Skip then
  // lets the list do its usual selecting.
  if (onBox) DoBehaviorsForIncomingClickOnIcon(row);
  if (row != wxNOT_FOUND && m_singleClick) m_singleClick(row, onBox);
  event.Skip();
}

// The second press of a double click arrives here instead of in OnLeftDown, so a double click on a
// box changes it once, not twice.
void QVListCtrlCheckableSimple::OnLeftDoubleClick(wxMouseEvent& event) {
  int flags = 0;
  const long row = HitTest(event.GetPosition(), flags);
  if (row != wxNOT_FOUND && m_doubleClick) m_doubleClick(row, (flags & wxLIST_HITTEST_ONITEMICON) != 0);
  event.Skip();
}

QVListCtrlColor::QVListCtrlColor(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style) {
  Create(parent, id, pos, size, style);
}

long QVListCtrlColor::AppendColor(const wxString& name, const wxColour& colour) {
  const wxSize swatch(16, 16);
  wxImageList* images = GetImageList(wxIMAGE_LIST_SMALL);
  // The first colour creates the image list, which the control then owns; later colours add to it.
  if (!images) {
    images = new wxImageList(swatch.x, swatch.y, false);
    AssignImageList(images, wxIMAGE_LIST_SMALL);
  }
  wxBitmap bitmap(swatch);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(wxRect(swatch));
  }
  // Add returns the index of the new swatch, which ties it to this row. A repeated colour gets
  // another image.
  return AppendWithIcon(name, images->Add(bitmap));
}
