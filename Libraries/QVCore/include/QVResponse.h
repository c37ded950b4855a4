#pragma once
#include "Minimal_QVElement.h"

namespace Quorvel {

// A response that an input plug-in delivers; its device settings are the
// plug-in's.
class QVResponse : public Minimal_QVElement {
 public:
  explicit QVResponse(QVExperiment* experiment);
  QVResponse(const QVResponse& other, QVExperiment* experiment);
  // The editors' working copy; the caller owns it.
  static QVResponse* CreateTemporary_CallerMustDelete(const QVResponse* element, QVExperiment* experiment);

  int GetElementType() const override { return QVElementType_Response; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;

  int GetPlugInID() const { return m_plugInId; }
  // The input plug-in of a response about to be created.
  void SetNewSDKResponsePlugInID(int id) { m_plugInId = id; }
  bool HiddenFromParticipantInputDlg() const { return m_hidden; }
  void SetHiddenFromParticipantInputDlg(bool hidden) { m_hidden = hidden; }

 protected:
  void WriteCoreFields(QDataStream& out) const override;
  void ReadCoreFields(QDataStream& in) override;

 private:
  int m_plugInId = -1;
  bool m_hidden = false;
};

}  // namespace Quorvel
