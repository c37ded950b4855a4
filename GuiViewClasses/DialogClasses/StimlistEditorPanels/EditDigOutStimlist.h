#pragma once
// The item page of digital-output lists: one event code of digits a line.
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/EditTextBasedList.h"

namespace Quorvel {

class EditDigOutStimlist : public EditTextBasedList {
 public:
  static constexpr int kTextId = 10154;
  EditDigOutStimlist() = default;
  EditDigOutStimlist(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

 private:
  wxDECLARE_DYNAMIC_CLASS(EditDigOutStimlist);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
