#pragma once
// A choicebook whose pages change only by code: its selector is an invisible,
// zero-size choice, and each page change moves the keyboard focus into the
// page that is now shown.
#include <wx/choice.h>
#include <wx/choicebk.h>

namespace Halvorn {

class HalvornChoiceBookWithHiddenCtrl : public wxChoicebook {
 public:
  HalvornChoiceBookWithHiddenCtrl() = default;
  HalvornChoiceBookWithHiddenCtrl(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                                  const wxSize& size = wxDefaultSize, long style = 0);
  ~HalvornChoiceBookWithHiddenCtrl() override;

  bool Create(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = 0);

  int SetSelection(size_t page) override;
  int ChangeSelection(size_t page) override;
  // The page change of SetSelection, with its events, but the focus stays.
  virtual int SetSelectionKeepingFocus(size_t page);

  void MoveFocusIntoCurrentPage();

  // Replaces the visible selector of any choicebook (one loaded from XRC, say)
  // with the hidden one. The focus behaviour stays with this class.
  static void InstallHiddenChoiceControl(wxChoicebook* book);

 private:
  void OnFocusEvent(wxFocusEvent& event);
  void OnKillFocus(wxFocusEvent& event);

  wxDECLARE_EVENT_TABLE();
};

// The invisible selector: a real choice, so the book can keep its entries in
// step with the pages, that never takes space nor paints.
class HalvornHiddenChoiceControl : public wxChoice {
 public:
  HalvornHiddenChoiceControl(wxWindow* parent, int id);

  wxSize GetMinSize() const override { return wxSize(0, 0); }
  wxSize GetMaxSize() const override { return wxSize(0, 0); }

 protected:
  wxSize DoGetBestSize() const override { return wxSize(0, 0); }

 private:
  void OnEraseBackground(wxEraseEvent& event);
  void OnPaint(wxPaintEvent& event);

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Halvorn
