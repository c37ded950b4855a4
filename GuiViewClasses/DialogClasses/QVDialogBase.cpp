#include "GuiViewClasses/DialogClasses/QVDialogBase.h"

#include <wx/log.h>
#include <wx/xrc/xmlres.h>

namespace Quorvel {

QVDialogBase::QVDialogBase(wxWindow* parent, QVExperiment* experiment, const wxString& xrcName) {
  LoadFromXrc(parent, experiment, xrcName);
}

bool QVDialogBase::LoadFromXrc(wxWindow*, QVExperiment* experiment, const wxString& xrcName) {
  m_experiment = experiment;
  m_loaded = wxXmlResource::Get()->LoadDialog(this, nullptr, xrcName);
  if (!m_loaded) wxLogError("dialog resource %s missing", xrcName);
  return m_loaded;
}

bool QVDialogBase::Show(bool show) {
  if (!m_loaded) return false;
  return wxDialogPersistentPosition::Show(show);
}

int QVDialogBase::ShowModal() {
  if (!m_loaded) return wxID_CANCEL;
  return wxDialogPersistentPosition::ShowModal();
}

}  // namespace Quorvel
