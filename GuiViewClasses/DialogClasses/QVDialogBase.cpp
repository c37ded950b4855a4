/*
 * Loads a dialog's XRC resource into this object and turns away attempts to show it when that load
 * failed.
 */
#include "GuiViewClasses/DialogClasses/QVDialogBase.h"

#include <wx/log.h>
#include <wx/xrc/xmlres.h>

#include "GuiViewClasses/DialogClasses/XrcResources.h"

namespace Quorvel {

QVDialogBase::QVDialogBase(wxWindow* parent, QVExperiment* experiment, const wxString& xrcName) {
  LoadFromXrc(parent, experiment, xrcName);
}

bool QVDialogBase::LoadFromXrc(wxWindow*, QVExperiment* experiment, const wxString& xrcName) {
  m_experiment = experiment;
  LoadDialogXrcDatabaseOnce();
  m_loaded = wxXmlResource::Get()->LoadDialog(this, nullptr, xrcName);
  m_loadFailed = !m_loaded;
  if (m_loadFailed) wxLogError("dialog resource %s missing", xrcName);
  return m_loaded;
}

// The handle test also covers a dialog that was default-constructed and never loaded.
bool QVDialogBase::CanBeShown() const { return !m_loadFailed && GetHandle(); }

bool QVDialogBase::Show(bool show) {
  if (!CanBeShown()) return false;
  return wxDialogPersistentPosition::Show(show);
}

int QVDialogBase::ShowModal() {
  // A caller sees a dialog that can't be shown as one the user cancelled.
  if (!CanBeShown()) return wxID_CANCEL;
  return wxDialogPersistentPosition::ShowModal();
}

}  // namespace Quorvel
