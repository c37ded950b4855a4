#pragma once
#include "GuiViewClasses/DialogClasses/CodeBuiltNotesEditorT.h"

#include "QVBlock.h"

namespace Quorvel {

// The block editor: the block's name and description.
class QVEditBlockDlg : public CodeBuiltNotesEditorT<QVEditElementBaseDlgNoXRCT<QVBlock>> {
 public:
  QVEditBlockDlg(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew, bool keepInserting,
               wxWindowID id = wxID_ANY, const wxString& title = _("Block Editor"),
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

  wxString GetPersistenceName() override { return "BlockEditDialog"; }
};

}  // namespace Quorvel
