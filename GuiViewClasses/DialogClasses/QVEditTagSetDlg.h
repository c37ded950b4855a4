#pragma once
// The tag-set editor: name, description and what the set's tags tag. Before
// an existing set changes context, the uses of its tags are removed through
// the deletion manager, which asks the user.
#include "GuiViewClasses/DialogClasses/QVEditElementBaseDlgT.h"

#include "QVTagSet.h"

class wxRadioButton;

namespace Quorvel {

class QVEditTagSetDlg : public QVEditElementEndInsertDlgT<QVTagSet> {
 public:
  QVEditTagSetDlg(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew);

  bool GetDialogValues(QVTagSet* set) override;
  void SetDialogValues(QVTagSet* set) override;

 private:
  bool RunDeletionManagerOnStoredSet();

  wxRadioButton* m_attachToTrial = nullptr;
  wxRadioButton* m_attachToEvent = nullptr;
};

}  // namespace Quorvel
