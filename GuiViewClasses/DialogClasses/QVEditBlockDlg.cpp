#include "GuiViewClasses/DialogClasses/QVEditBlockDlg.h"

namespace Quorvel {

QVEditBlockDlg::QVEditBlockDlg(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                           bool keepInserting, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style)
    : CodeBuiltNotesEditorT(parent, experiment, ownerList, creatingNew, keepInserting, id, title, _("Block Name:"), pos,
                            size, style) {}

}  // namespace Quorvel
