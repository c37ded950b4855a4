// A response's device settings pass between the model and its input
// plug-in's window: the keyboard's own "dlg_edit_response", and the on-screen
// and mouse plug-in's response window.
#include "QVElementType.h"
#include "QVElementsList.h"
#include "QVExperiment.h"
#include "QVInputDevice.h"
#include "QVInputPlugIns.h"
#include "QVResponse.h"

#include "Kit/GuiTestSupport.h"
#include "Kit/TempFolder.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

using namespace Quorvel;

namespace {

class Mediation : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(QVPlugIn::LocateAll(nullptr)); }
  void TearDown() override { QVResponse::SetNewSDKResponsePlugInID(PLUGIN_KEYBOARD_INPUT); }

  QVElementsList* Responses() { return experiment.GetElementsOfType(QVElementType_Response); }
  QuorvelSDK::QVSdkInputPlugin* Input(int id) {
    return QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(id)->GetSdkBaseInputPtr();
  }
  wxString KeyOf(const QVResponse& response) {
    auto settings = response.CreateSdkResponse();
    auto* key = dynamic_cast<QuorvelSDK::QVSdkKeyResponse*>(settings.get());
    return key ? key->GetKeyName() : "<none>";
  }

  QVExperiment experiment;
};

// The keyboard's editor layout comes from the plug-in's own resources; a new
// response gets the device set beforehand, and joins the experiment only
// through the mediation; editing goes through the copy to the stored one.
TEST_F(Mediation, KeyboardDialogFromThePlugInsResourcesCarriesTheKey) {
  wxXmlResource* resources = QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(2001)->GetResources();
  ASSERT_NE(resources, nullptr);
  wxDialog dialog;
  ASSERT_TRUE(resources->LoadDialog(&dialog, nullptr, "dlg_edit_response"));
  for (const char* name : {"text_name", "edit_notes", "notebook", "wxID_OK", "wxID_CANCEL", "ID_OK_PREV", "ID_OK_NEXT"})
    EXPECT_NE(dialog.FindWindow(name), nullptr) << name;
  auto* key = dynamic_cast<wxTextCtrl*>(dialog.FindWindow("text_key"));
  ASSERT_NE(key, nullptr);
  auto helper = Input(2001)->GetEditResponseWindowHelper();

  QVResponse::SetNewSDKResponsePlugInID(PLUGIN_KEYBOARD_INPUT);
  auto* fresh = new QVResponse(&experiment);
  EXPECT_EQ(fresh->GetPlugInID(), PLUGIN_KEYBOARD_INPUT);
  fresh->InstructUnderlyingResponseObjectToMutateThisWindow(dialog, helper.get());
  EXPECT_EQ(key->GetValue(), "");
  key->ChangeValue(" j ");
  ASSERT_TRUE(fresh->MediateAndAllowWindowToMutateResponseObject(dialog, helper.get(), nullptr));
  ASSERT_EQ(Responses()->GetCount(), 1);
  EXPECT_EQ(Responses()->GetAt(0), fresh);
  EXPECT_EQ(KeyOf(*fresh), "J");

  // Editing: the working copy shows the stored key and hands the new one on.
  std::unique_ptr<QVResponse> copy(QVResponse::CreateTemporary_CallerMustDelete(fresh, nullptr));
  key->ChangeValue("x");
  copy->InstructUnderlyingResponseObjectToMutateThisWindow(dialog, helper.get());
  EXPECT_EQ(key->GetValue(), "J");
  key->ChangeValue("Space");
  ASSERT_TRUE(copy->MediateAndAllowWindowToMutateResponseObject(dialog, helper.get(), fresh));
  EXPECT_EQ(KeyOf(*fresh), "Space");
  EXPECT_EQ(Responses()->GetCount(), 1);

  // A name that is no key is refused with a message; nothing changes.
  testkit::ModalDialogRecorder messages;
  key->ChangeValue("Spacebar");
  EXPECT_FALSE(copy->MediateAndAllowWindowToMutateResponseObject(dialog, helper.get(), fresh));
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_NE(messages.Messages()[0].find("\"Spacebar\" is not a key"), std::string::npos);
  EXPECT_EQ(KeyOf(*fresh), "Space");

  // Without a helper the window has no device settings: the key stays, the
  // rest is saved.
  copy->SetName("Jump");
  ASSERT_TRUE(copy->MediateAndAllowWindowToMutateResponseObject(dialog, nullptr, fresh));
  EXPECT_EQ(fresh->GetName(), "Jump");
  EXPECT_EQ(KeyOf(*fresh), "Space");

  // The key is kept with the document.
  testkit::TempFolder folder;
  experiment.SaveToFile(folder.Sub("keys.qv6"));
  QVExperiment reopened;
  reopened.LoadFromFile(folder.Sub("keys.qv6"));
  auto* stored = dynamic_cast<QVResponse*>(reopened.GetElementsOfType(QVElementType_Response)->GetAt(0));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(KeyOf(*stored), "Space");
}

// The on-screen and mouse editor window, as the kit sees it.
class FakeOnScreenWindow : public wxWindow, public QuorvelSDK::Interface_ResponseWindow {
 public:
  void ApplyResponseValuesToWindow(QuorvelSDK::QVSdkOnScreenResp* response, bool onScreen) override {
    shownCode = response->m_keyOrAction;
    shownOnScreen = onScreen;
  }
  void StoreWindowValuesOntoResponse(QuorvelSDK::QVSdkOnScreenResp* response) override {
    response->m_keyOrAction = 14;
    response->SetPositionKind(QuorvelSDK::QVSdkOnScreenResp::POSITION_SPECIFIC_AREA);
    response->SetBoundingRectForRegion(-30, 40, 200, 100);
  }
  int shownCode = 0;
  bool shownOnScreen = false;
};

// Mouse responses are shown in mouse mode, region responses in on-screen
// mode; what the window stores is the response's from then on.
TEST_F(Mediation, OnScreenResponsesPassThroughTheResponseWindow) {
  QVResponse::SetNewSDKResponsePlugInID(PLUGIN_ONSCREEN_MOUSE_INPUT);
  auto* response = new QVResponse(&experiment);
  EXPECT_EQ(response->GetPlugInID(), PLUGIN_ONSCREEN_MOUSE_INPUT);
  auto helper = Input(2250)->GetEditResponseWindowHelper();
  FakeOnScreenWindow window;
  response->InstructUnderlyingResponseObjectToMutateThisWindow(window, helper.get());
  EXPECT_EQ(window.shownCode, 255);
  EXPECT_FALSE(window.shownOnScreen);
  ASSERT_TRUE(response->MediateAndAllowWindowToMutateResponseObject(window, helper.get(), nullptr));
  response->InstructUnderlyingResponseObjectToMutateThisWindow(window, helper.get());
  EXPECT_EQ(window.shownCode, 14);
  EXPECT_TRUE(window.shownOnScreen);
  auto settings = response->CreateSdkResponse();
  auto* region = dynamic_cast<QuorvelSDK::QVSdkOnScreenResp*>(settings.get());
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->GetBoundingRectForRegion_DisobeysWxConvention_X_Y_is_NOT_TopLeft(), wxRect(-30, 40, 200, 100));
  EXPECT_EQ(Responses()->GetCount(), 1);

  // A response of a plug-in that is not loaded cannot be mediated.
  QVResponse::SetNewSDKResponsePlugInID(2413);
  QVResponse orphan(&experiment);
  EXPECT_EQ(orphan.CreateSdkResponse(), nullptr);
  EXPECT_FALSE(orphan.MediateAndAllowWindowToMutateResponseObject(window, helper.get(), nullptr));
  EXPECT_EQ(Responses()->GetCount(), 1);
}

// Rules compare with the undefined response's id, so it never changes.
TEST(SdkResponses, UndefinedIdIsNegativeAndStable) {
  const int first = QuorvelSDK::QVSdkBaseResponse::GetUniqueIdForUndefined();
  EXPECT_LT(first, 0);
  EXPECT_EQ(first, QuorvelSDK::QVSdkBaseResponse::GetUniqueIdForUndefined());
}

}  // namespace

namespace {

// Each input plug-in's list holds the experiment's responses of that
// plug-in, in order, with their device settings.
TEST_F(Mediation, InputDevicesListTheirResponses) {
  const std::pair<int, const char*> made[] = {{2001, "A"}, {2250, ""}, {2413, ""}, {2001, "B"}};
  for (const auto& [device, key] : made) {
    QVResponse::SetNewSDKResponsePlugInID(device);
    auto* response = new QVResponse(&experiment);
    if (auto settings = response->CreateSdkResponse()) {
      if (auto* keyResponse = dynamic_cast<QuorvelSDK::QVSdkKeyResponse*>(settings.get())) keyResponse->SetKeyName(key);
      response->TakeSdkResponse(*settings);
    }
    Responses()->InsertElement(response, -1);
  }
  QVInputDevice::BuildAllPlugInsListsOfSdkResponses(&experiment);
  const auto& keys = QVInputDevice::GetSdkResponsesOfPlugIn(2001);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(dynamic_cast<QuorvelSDK::QVSdkKeyResponse&>(*keys[0]).GetKeyName(), "A");
  EXPECT_EQ(dynamic_cast<QuorvelSDK::QVSdkKeyResponse&>(*keys[1]).GetKeyName(), "B");
  EXPECT_EQ(QVInputDevice::GetSdkResponsesOfPlugIn(2250).size(), 1u);
  EXPECT_TRUE(QVInputDevice::GetSdkResponsesOfPlugIn(2413).empty());
  QVInputDevice::BuildAllPlugInsListsOfSdkResponses(nullptr);
  EXPECT_TRUE(QVInputDevice::GetSdkResponsesOfPlugIn(2001).empty());
}

// A device put in use gets a default response on that device; the on-screen
// responses of a specific area show as regions centred on the display's
// centre plus their stored offset.
TEST_F(Mediation, DefaultResponsesAndOnScreenRegionsForThePreview) {
  QVPlugIn* mouse = QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(PLUGIN_ONSCREEN_MOUSE_INPUT);
  ASSERT_TRUE(experiment.LoadInputPlugin(mouse, false));
  ASSERT_EQ(Responses()->GetCount(), 1);
  auto* made = static_cast<QVResponse*>(Responses()->GetAt(0));
  EXPECT_EQ(made->GetPlugInID(), PLUGIN_ONSCREEN_MOUSE_INPUT);
  EXPECT_EQ(experiment.GetResponsesSummaryInfoList().at(0).id, made->GetID());

  QuorvelSDK::QVSdkOnScreenResp area(PLUGIN_ONSCREEN_MOUSE_INPUT);
  area.SetPositionKind(QuorvelSDK::QVSdkOnScreenResp::POSITION_SPECIFIC_AREA);
  area.SetBoundingRectForRegion(300, 250, 80, 40);
  made->TakeSdkResponse(area);
  QVResponse::SetNewSDKResponsePlugInID(PLUGIN_ONSCREEN_MOUSE_INPUT);
  auto* anywhere = new QVResponse(&experiment);
  anywhere->SetName("Anywhere");
  Responses()->InsertElement(anywhere, -1);
  QVResponse::SetNewSDKResponsePlugInID(PLUGIN_KEYBOARD_INPUT);
  auto* key = new QVResponse(&experiment);
  key->SetName("Key");
  Responses()->InsertElement(key, -1);

  std::vector<QuorvelSDK::NamedRect> rects;
  experiment.GetOnScreenResponseRectanglesForPreview(rects);
  // The stored x and y are the region's centre on the screen.
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].name, made->GetName());
  EXPECT_EQ(rects[0].rect, wxRect(260, 230, 80, 40));
}

// A plug-in's configuration panel is made once per dialog, under the
// dialog's switcher, and forgotten when the dialog closes or goes.
TEST_F(Mediation, ConfigurationPanelsAreMadeOncePerDialog) {
  for (int id : {PLUGIN_KEYBOARD_INPUT, PLUGIN_ONSCREEN_MOUSE_INPUT}) {
    SCOPED_TRACE(id);
    QVPlugIn* plugIn = QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(id);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Devices");
    EXPECT_EQ(plugIn->GetConfigPanelNoCreate(), nullptr);
    wxWindow* panel = plugIn->GetConfigPanel(frame);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(plugIn->GetConfigPanel(frame), panel);
    EXPECT_EQ(plugIn->GetConfigPanelNoCreate(), panel);
    EXPECT_NE(panel->FindWindow("list"), nullptr);
    EXPECT_NE(panel->FindWindow(XRCID("list")), nullptr);
    plugIn->GetSdkBaseInputPtr()->GetConfigPanelHelper()->PreparePanel(panel, false);
    EXPECT_FALSE(panel->IsEnabled());
    wxWindow* picture = plugIn->GetSdkBaseInputPtr()->CreateDevicePicturePage(frame);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetParent(), frame);
    plugIn->OnCloseConfigDlg();
    EXPECT_EQ(plugIn->GetConfigPanelNoCreate(), nullptr);
    panel = plugIn->GetConfigPanel(frame);
    delete frame;
    EXPECT_EQ(plugIn->GetConfigPanelNoCreate(), nullptr);
  }
  wxXmlResource* resources = QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(2001)->GetResources();
  wxFrame frame(nullptr, wxID_ANY, "Pictures");
  EXPECT_NE(resources->LoadPanel(&frame, "device_picture"), nullptr);
  EXPECT_NE(dynamic_cast<wxWindow*>(resources->LoadObject(&frame, "panel_config", "Halvorn::PanelWithVisibilityTracking"))->FindWindow("book_for_helptext"),
            nullptr);
}

}  // namespace
