#pragma once
// The base of dialogs whose controls come from the embedded XRC database: it
// holds the experiment being edited and loads the named dialog into itself.
#include "GuiViewClasses/DialogClasses/wxDialogPersistentPosition.h"

namespace Quorvel {

class QVExperiment;

class QVDialogBase : public wxDialogPersistentPosition {
 public:
  // Loads at once. Derived dialogs that must prepare state before their
  // controls exist use the default constructor and call LoadFromXrc.
  QVDialogBase(wxWindow* parent, QVExperiment* experiment, const wxString& xrcName);
  QVDialogBase() = default;

  // The dialog is always created without a wx parent, whatever is passed.
  // False, with an error logged, when the resource is missing or fails to
  // load; such a dialog has no window and refuses to be shown.
  bool LoadFromXrc(wxWindow* parent, QVExperiment* experiment, const wxString& xrcName);
  bool IsLoadedFromXrc() const { return m_loaded; }

  bool Show(bool show = true) override;
  int ShowModal() override;

 protected:
  QVExperiment* m_experiment = nullptr;

 private:
  bool m_loaded = false;
};

}  // namespace Quorvel
