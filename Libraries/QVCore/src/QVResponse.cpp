/*
 * Holds a response as a plug-in id, a hidden flag and a block of device settings that only the
 * plug-in's own SDK object interprets. That object is made for the moment by CreateSdkResponse and
 * turned back into bytes by TakeSdkResponse. An editor window is filled from such an object and
 * later stored into another, after which the result updates an existing response or enters the
 * experiment's list. New responses take their plug-in from one process-wide setting, at first the
 * keyboard.
 */
#include "QVResponse.h"

#include "QVElementsList.h"
#include "QVExperiment.h"
#include "QVStreamReading.h"

#include "QVException.h"
#include "QVPlugIn.h"
#include "QVSdkInputPlugin.h"

#include <QDataStream>

namespace Quorvel {

namespace {

int& NewResponsePlugInId() {
  static int id = PLUGIN_KEYBOARD_INPUT;
  return id;
}

// Null both when no plug-in has this id and when the plug-in offers no input interface, so callers
// need one check.
QuorvelSDK::QVSdkInputPlugin* InputPlugInOf(int plugInId) {
  QVPlugIn* plugIn = QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(plugInId);
  return plugIn ? plugIn->GetSdkBaseInputPtr() : nullptr;
}

}  // namespace

QVResponse::QVResponse(QVExperiment* experiment)
    : Minimal_QVElement(experiment, QVElementType_Response), m_plugInId(NewResponsePlugInId()) {}

QVResponse::QVResponse(const QVResponse& other, QVExperiment* experiment)
    : Minimal_QVElement(other, experiment),
      m_plugInId(other.m_plugInId),
      m_hidden(other.m_hidden),
      m_deviceSettings(other.m_deviceSettings) {}

QVResponse* QVResponse::CreateTemporary_CallerMustDelete(const QVResponse* element, QVExperiment* experiment) {
  return new QVResponse(*element, experiment);
}

Minimal_QVElement* QVResponse::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVResponse(*this, target);
}

// The kind is checked before anything is assigned, so a refused copy leaves this response
// unchanged.
void QVResponse::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  const auto* copy = dynamic_cast<const QVResponse*>(editedCopy);
  if (!copy)
    throw QuorvelSDK::QVException(wxString::Format("An edited copy of another kind cannot update the response \"%s\".",
                                                   GetName()));
  TakeOverMinimalState(*copy);
  m_plugInId = copy->m_plugInId;
  m_hidden = copy->m_hidden;
  m_deviceSettings = copy->m_deviceSettings;
}

void QVResponse::SetNewSDKResponsePlugInID(int id) { NewResponsePlugInId() = id; }

int QVResponse::GetNewSDKResponsePlugInID() { return NewResponsePlugInId(); }

// Each call makes a new object that the caller owns; changes to it reach the response only through
// TakeSdkResponse. The result is null when the input plug-in can't be found.
std::unique_ptr<QuorvelSDK::QVSdkBaseResponse> QVResponse::CreateSdkResponse() const {
  QuorvelSDK::QVSdkInputPlugin* input = InputPlugInOf(m_plugInId);
  if (!input) return nullptr;
  std::unique_ptr<QuorvelSDK::QVSdkBaseResponse> settings = input->CreateResponse();
  // With no saved bytes the object stays as the plug-in created it.
  if (settings && !m_deviceSettings.isEmpty()) settings->Restore(m_deviceSettings);
  return settings;
}

void QVResponse::TakeSdkResponse(const QuorvelSDK::QVSdkBaseResponse& settings) {
  m_deviceSettings = settings.Save();
}

// The helper works from a temporary object, so filling the window leaves this response as it is.
void QVResponse::InstructUnderlyingResponseObjectToMutateThisWindow(
    wxWindow& window, QuorvelSDK::Interface_EditResponseWindowHelper* helper) const {
  std::unique_ptr<QuorvelSDK::QVSdkBaseResponse> settings = CreateSdkResponse();
  if (helper && settings) helper->ApplyResponseToWindow(window, *settings);
}

// With a stored response given, this object acts as the edited copy and its state goes there.
// Without one, this object itself is entered in the experiment's list, so it must then outlive the
// call.
bool QVResponse::MediateAndAllowWindowToMutateResponseObject(const wxWindow& window,
                                                             QuorvelSDK::Interface_EditResponseWindowHelper* helper,
                                                             QVResponse* stored) {
  // A plug-in without a helper has no device settings in the window: they
  // stay as they are, and the rest of the response is saved all the same.
  if (helper) {
    std::unique_ptr<QuorvelSDK::QVSdkBaseResponse> settings = CreateSdkResponse();
    // The window is stored into the temporary object first, so a refusal by the helper leaves
    // m_deviceSettings untouched.
    if (!settings || !helper->StoreWindowIntoResponse(window, *settings)) return false;
    TakeSdkResponse(*settings);
  }
  if (stored) {
    // When both are the same object, its state is already in place.
    if (stored != this) stored->UpdateStateToReflectTheseNewEditsFromTheEditorWindow(this);
    return true;
  }
  QVExperiment* experiment = GetOwnerExperiment();
  QVElementsList* responses = experiment ? experiment->GetElementsOfType(QVElementType_Response) : nullptr;
  if (!responses) return false;
  // The search keeps a response that is already listed from being inserted a second time.
  if (responses->FindPositionOfElement(this) < 0) responses->InsertElement(this, -1);
  return true;
}

void QVResponse::WriteCoreFields(QDataStream& out) const {
  Minimal_QVElement::WriteCoreFields(out);
  out << static_cast<qint32>(m_plugInId) << m_hidden;
}

void QVResponse::ReadCoreFields(QDataStream& in) {
  Minimal_QVElement::ReadCoreFields(in);
  m_plugInId = StreamReading::ReadInt(in, "a response");
  m_hidden = StreamReading::ReadBool(in, "a response");
}

void QVResponse::WriteAddedFields(QDataStream& out) const {
  Minimal_QVElement::WriteAddedFields(out);
  out << m_deviceSettings;
}

// An early return leaves m_deviceSettings as it was, which for a newly made response means the
// plug-in's defaults apply.
void QVResponse::ReadAddedFields(QDataStream& in) {
  Minimal_QVElement::ReadAddedFields(in);
  // Responses stored before their device settings end here.
  if (!StreamReading::HasMore(in)) return;
  m_deviceSettings = StreamReading::ReadBytes(in, "the device settings of a response");
}

}  // namespace Quorvel
