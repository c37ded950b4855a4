#pragma once
#include "Minimal_QVElement.h"

#include <QByteArray>

#include <memory>

class wxWindow;

namespace QuorvelSDK {
class Interface_EditResponseWindowHelper;
class QVSdkBaseResponse;
}  // namespace QuorvelSDK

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
  // The input plug-in of the responses constructed from now on (by an
  // editor opened for that device); the keyboard until set.
  static void SetNewSDKResponsePlugInID(int id);
  static int GetNewSDKResponsePlugInID();
  bool HiddenFromParticipantInputDlg() const { return m_hidden; }
  void SetHiddenFromParticipantInputDlg(bool hidden) { m_hidden = hidden; }

  // The device settings as the response's plug-in reads them; null when that
  // plug-in is not loaded. The caller owns it.
  std::unique_ptr<QuorvelSDK::QVSdkBaseResponse> CreateSdkResponse() const;
  // Keeps the plug-in's settings with the response.
  void TakeSdkResponse(const QuorvelSDK::QVSdkBaseResponse& settings);

  // The response editor's exchanges with the plug-in: its helper fills the
  // window from this response (the working copy), and reads it back. Reading
  // back puts the settings into this copy and then into `stored`, the
  // response in the experiment; a new response (`stored` null) is this copy,
  // which joins the experiment's responses. False, changing nothing, when
  // the helper refuses the window's values or the plug-in is not loaded.
  // Without a helper the device settings are kept as they are.
  void InstructUnderlyingResponseObjectToMutateThisWindow(
      wxWindow& window, QuorvelSDK::Interface_EditResponseWindowHelper* helper) const;
  bool MediateAndAllowWindowToMutateResponseObject(const wxWindow& window,
                                                   QuorvelSDK::Interface_EditResponseWindowHelper* helper,
                                                   QVResponse* stored);

 protected:
  void WriteCoreFields(QDataStream& out) const override;
  void ReadCoreFields(QDataStream& in) override;
  void WriteAddedFields(QDataStream& out) const override;
  void ReadAddedFields(QDataStream& in) override;

 private:
  int m_plugInId;
  bool m_hidden = false;
  QByteArray m_deviceSettings;  // the plug-in's own record, kept as it gave it
};

}  // namespace Quorvel
