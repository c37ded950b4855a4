#pragma once
// The list of all participant groups; groups are created and edited in the
// group editor, and the last group is never deleted.
#include "GuiViewClasses/ListCtrlClasses/QVElementsListDlg.h"

namespace Quorvel {

class QVParticipantGroupsDlg : public QVElementsListEditDlg {
 public:
  QVParticipantGroupsDlg(wxWindow* parent, QVExperiment* experiment);

  bool EditItem(int row) override;
  void DeleteItem(int row) override;
};

}  // namespace Quorvel
