#pragma once
// The response editor: what every response has, its name and description.
// Its layout ("dlg_edit_response") and the device settings are the input
// plug-in's; the plug-in's response-window helper is kept for them.
#include "GuiViewClasses/DialogClasses/QVEditElementBaseDlgT.h"

#include "QVResponse.h"

#include <boost/shared_ptr.hpp>

namespace QuorvelSDK {
class Interface_EditResponseWindowHelper;
}

namespace Quorvel {

class QVEditResponseDlg : public QVEditElementEndInsertDlgT<QVResponse> {
 public:
  // An empty layout name loads nothing: a derived editor builds its controls
  // and runs AfterCreatingControls itself.
  QVEditResponseDlg(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                    bool keepInserting, boost::shared_ptr<QuorvelSDK::Interface_EditResponseWindowHelper> helper,
                    const wxString& xrcName);

  // Shown fitted to its sizer, at the remembered position.
  bool Show(bool show = true) override;

  // The name and description, then the plug-in's controls from the response.
  void SetDialogValues(QVResponse* response) override;
  // The name and description, then the plug-in reads its controls back into
  // the response through the mediation, which also saves it.
  bool GetDialogValues(QVResponse* response) override;

 protected:
  boost::shared_ptr<QuorvelSDK::Interface_EditResponseWindowHelper> m_helper;
};

}  // namespace Quorvel
