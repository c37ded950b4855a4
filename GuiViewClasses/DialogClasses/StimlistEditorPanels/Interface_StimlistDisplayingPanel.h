#pragma once
// What the stimulus-list editor asks of the page that edits a list's items.
class wxTextCtrl;

namespace Quorvel {

class QVStimList;

class Interface_StimlistDisplayingPanel {
 public:
  virtual ~Interface_StimlistDisplayingPanel() = default;
  // Writes the page's content into the list's items; false, with the list
  // as it was, when the content cannot become items. Quiet: the page shows
  // nothing and leaves what the user typed alone.
  virtual bool PutItemsInProvidedList(QVStimList* list, bool quiet) = 0;
  virtual void LoadItemsFromProvidedList(QVStimList* list) = 0;
  // The control whose typing the editor watches; null when there is none.
  virtual wxTextCtrl* GetTextCtrlIfAny() = 0;
};

}  // namespace Quorvel
