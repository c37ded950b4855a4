#pragma once
// One interface over the two kinds of list a dialog may show its elements in:
// a plain item container (list box, choice) or the kit's report list view.
#include <wx/string.h>

#include <memory>

class QVSimpleListView;
class wxItemContainer;
class wxWindow;

class IQVListCtrl {
 public:
  virtual ~IQVListCtrl() = default;
  virtual void Clear() = 0;
  // -1 when no row is selected; of several, the first.
  virtual int GetSelection() const = 0;
  virtual int GetCount() const = 0;
  // Leaves exactly that row selected (none for a row out of range).
  virtual void SetSelection(int row) = 0;
  virtual void SetString(int row, const wxString& text) = 0;
  virtual int Insert(const wxString& text, int position) = 0;
  virtual void SetClientData(int row, void* data) = 0;
  // Null for a row out of range.
  virtual void* GetClientData(int row) const = 0;
  virtual wxWindow* GetWindow() const = 0;
};

class IQVListCtrlImplForListBox : public IQVListCtrl {
 public:
  // A container that is not a window is a programming error and ends the program.
  void Init(wxItemContainer* container);

  void Clear() override;
  int GetSelection() const override;
  int GetCount() const override;
  void SetSelection(int row) override;
  // Keeps the selection the container had.
  void SetString(int row, const wxString& text) override;
  int Insert(const wxString& text, int position) override;
  void SetClientData(int row, void* data) override;
  void* GetClientData(int row) const override;
  wxWindow* GetWindow() const override;

 private:
  bool HasRow(int row) const { return m_container && row >= 0 && row < GetCount(); }
  wxItemContainer* m_container = nullptr;
};

class IQVListCtrlImplForListCtrl : public IQVListCtrl {
 public:
  explicit IQVListCtrlImplForListCtrl(QVSimpleListView* list = nullptr) : m_list(list) {}
  void SetList(QVSimpleListView* list) { m_list = list; }

  void Clear() override;
  int GetSelection() const override;
  int GetCount() const override;
  void SetSelection(int row) override;
  // Row texts of a list view are its owner's to refill.
  void SetString(int, const wxString&) override {}
  int Insert(const wxString& text, int position) override;
  void SetClientData(int row, void* data) override;
  void* GetClientData(int row) const override;
  wxWindow* GetWindow() const override;

 private:
  bool HasRow(int row) const { return m_list && row >= 0 && row < GetCount(); }
  QVSimpleListView* m_list;
};

// The adaptor for an editor's owner list: the list-view one for a
// QVSimpleListView, the list-box one for another item container; null, with
// "Error with list items in base dialog." logged, for any other window.
std::unique_ptr<IQVListCtrl> CreateOwnerListAdaptor(wxWindow* ownerList);
