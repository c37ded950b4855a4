#include "QVSimpleListView.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>

wxIMPLEMENT_DYNAMIC_CLASS(QVSimpleListView, wxListView);
wxIMPLEMENT_DYNAMIC_CLASS(QVListCtrlCheckableSimple, QVSimpleListView);

QVSimpleListView::QVSimpleListView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style) {
  Create(parent, id, pos, size, style);
}

bool QVSimpleListView::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
  if (!(style & (wxLC_REPORT | wxLC_LIST | wxLC_ICON | wxLC_SMALL_ICON))) style |= wxLC_REPORT;
  if (!wxListView::Create(parent, id, pos, size, style)) return false;
  InitColumns();
  return true;
}

void QVSimpleListView::InitColumns() {
  if (InReportView() && GetColumnCount() == 0) InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 250);
}

void QVSimpleListView::Clear() { DeleteAllItems(); }

int QVSimpleListView::GetCount() const { return GetItemCount(); }

int QVSimpleListView::GetSelection() const { return static_cast<int>(GetFirstSelected()); }

void QVSimpleListView::GetSelections(wxArrayInt& rows) const {
  rows.clear();
  for (long row = GetFirstSelected(); row != -1; row = GetNextSelected(row)) rows.push_back(static_cast<int>(row));
}

void QVSimpleListView::SetSelection(int row) {
  for (long selected = GetFirstSelected(); selected != -1; selected = GetNextSelected(selected))
    Select(selected, false);
  if (row >= 0 && row < GetItemCount()) {
    Select(row, true);
    Focus(row);
  }
}

int QVSimpleListView::SelectNextItem() {
  const int next = GetSelection() + 1;
  if (next < GetItemCount()) SetSelection(next);
  return GetSelection();
}

int QVSimpleListView::SelectPreviousItem() {
  const int previous = GetSelection() - 1;
  if (previous >= 0) SetSelection(previous);
  return GetSelection();
}

long QVSimpleListView::Append(const wxString& text) { return InsertItem(GetItemCount(), text); }

long QVSimpleListView::AppendWithData(const wxString& text, void* data) {
  const long row = Append(text);
  SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(data));
  return row;
}

long QVSimpleListView::AppendWithIcon(const wxString& text, int image) {
  return InsertItem(GetItemCount(), text, image);
}

wxUIntPtr QVSimpleListView::GetUserData(long row) const { return GetItemData(row); }

void QVSimpleListView::SetUserData(long row, size_t data) { SetItemPtrData(row, static_cast<wxUIntPtr>(data)); }

QVListCtrlCheckableSimple::QVListCtrlCheckableSimple(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                     const wxSize& size, long style) {
  Create(parent, id, pos, size, style);
}

bool QVListCtrlCheckableSimple::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style) {
  return QVSimpleListView::Create(parent, id, pos, size, style);
}

void QVListCtrlCheckableSimple::InitColumns() {
  QVSimpleListView::InitColumns();
  BuildCheckImages();
  // The rows are drawn, and clicked, in the list's main window (wxWidgets
  // declares its class only by name: it is found among the children by address).
  if (!m_clicksBound)
    for (wxWindow* inner : GetChildren())
      if (static_cast<const void*>(inner) == static_cast<const void*>(m_mainWin))
        inner->Bind(wxEVT_LEFT_DOWN, &QVListCtrlCheckableSimple::OnLeftDown, this);
  m_clicksBound = true;
}

void QVListCtrlCheckableSimple::BuildCheckImages() {
  const wxSize box(16, 16);
  auto* images = new wxImageList(box.x, box.y, true);
  const int flags[] = {0, wxCONTROL_CHECKED, wxCONTROL_DISABLED, wxCONTROL_CHECKED | wxCONTROL_DISABLED};
  for (int flag : flags) {
    wxBitmap bitmap(box);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      wxRendererNative::Get().DrawCheckBox(this, dc, wxRect(box), flag);
    }
    images->Add(bitmap);
  }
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
  SetRowImage(row, checked ? IMAGE_CHECKED : IMAGE_UNCHECKED);
}

bool QVListCtrlCheckableSimple::IsChecked(int row) const {
  if (row < 0 || row >= GetItemCount()) return false;
  // Images a derived list adds (a partial check, say) mark checked rows too.
  const int image = GetRowImage(row);
  return image != IMAGE_UNCHECKED && image != IMAGE_DISABLED_UNCHECKED;
}

void QVListCtrlCheckableSimple::DoBehaviorsForIncomingClickOnIcon(long row) { Check(row, !IsChecked(row)); }

void QVListCtrlCheckableSimple::OnLeftDown(wxMouseEvent& event) {
  int flags = 0;
  const long row = HitTest(event.GetPosition(), flags);
  if (row != wxNOT_FOUND && (flags & wxLIST_HITTEST_ONITEMICON)) DoBehaviorsForIncomingClickOnIcon(row);
  event.Skip();
}
