// The Correct Response check list: clicks on a row's box link and unlink the
// response as a correct response of the event, refused on conflicts.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include "GuiViewClasses/DialogClasses/XrcResources.h"
#include "GuiViewClasses/ListCtrlClasses/QVListCtrlResponses.h"
#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"
#include "Kit/LogRecorder.h"
#include "Kit/TempFolder.h"
#include "QVElementType.h"
#include "QVElementsList.h"
#include "QVEvent.h"
#include "QVEventPlugIns.h"
#include "QVExperiment.h"
#include "QVResponse.h"
#include "QVInputPlugIns.h"

using namespace Quorvel;

namespace {

constexpr int kButtonBox = 3001;

// An input device whose responses cannot be correct together with key presses.
class ButtonBoxPlugIn : public QVKeyboardInputPlugIn {
 public:
  wxString GetName() const override { return "Button Box"; }
  int GetPlugInID() const override { return kButtonBox; }
  bool DoesResponseOfPlugInConflict(int other) const override { return other == PLUGIN_KEYBOARD_INPUT; }
};

class ResponsesList : public testing::Test {
 protected:
  void SetUp() override {
    InitXrcResources();
    QVPlugIn::LoadAll({[] { return std::make_unique<QVKeyboardInputPlugIn>(); },
                       [] { return std::make_unique<ButtonBoxPlugIn>(); }},
                      nullptr);
    AddResponse("Left key", PLUGIN_KEYBOARD_INPUT);
    AddResponse("Red button", kButtonBox);
    AddResponse("Right key", PLUGIN_KEYBOARD_INPUT);
    event = new QVEvent(&experiment);
    experiment.GetElementsOfType(QVElementType_Event)->InsertElement(event, -1);

    frame = new wxFrame(nullptr, wxID_ANY, "Responses", wxDefaultPosition, wxSize(400, 300));
    list = new QVListCtrlResponses;
    list->Create(frame, wxID_ANY, wxDefaultPosition, wxSize(380, 250), wxLC_REPORT | wxLC_SINGLE_SEL);
    QVElementsList* responses = Responses();
    for (int i = 0; i < responses->GetCount(); ++i) list->AppendWithIcon(responses->GetAt(i)->GetName(), 0);
    frame->Show();
    testkit::PumpEvents();
  }
  void TearDown() override {
    frame->Destroy();
    QVPlugIn::LocateAll(nullptr);
  }
  void AddResponse(const wxString& name, int plugInId) {
    QVResponse::SetNewSDKResponsePlugInID(plugInId);
    auto* response = new QVResponse(&experiment);
    response->SetName(name);
    Responses()->InsertElement(response, -1);
  }
  QVElementsList* Responses() { return experiment.GetElementsOfType(QVElementType_Response); }
  int IdOfRow(int row) { return Responses()->GetAt(row)->GetID(); }
  // The box is the row's 16-pixel image at its left end.
  void ClickBox(int row) {
    wxRect bounds;
    list->GetItemRect(row, bounds, wxLIST_RECT_BOUNDS);
    testkit::ClickAt(list, bounds.GetPosition() + wxPoint(8, bounds.height / 2));
  }

  QVExperiment experiment;
  QVEvent* event = nullptr;
  wxFrame* frame = nullptr;
  QVListCtrlResponses* list = nullptr;
};

}  // namespace

// A click on a row's box checks it and makes the response correct for the
// event; a second click undoes both. A click on the text only selects.
TEST_F(ResponsesList, ClicksOnTheBoxLinkAndUnlinkForTheEvent) {
  list->Initialize(event, Responses(), QVElementType_Event, nullptr);
  ClickBox(0);
  EXPECT_TRUE(list->IsChecked(0));
  EXPECT_TRUE(event->IsCorrectResponse(QVElementType_Event, -1, IdOfRow(0)));

  wxRect label;
  list->GetItemRect(2, label, wxLIST_RECT_LABEL);
  testkit::ClickAt(list, label.GetPosition() + wxPoint(label.width / 2, label.height / 2));
  EXPECT_EQ(list->GetSelection(), 2);
  EXPECT_FALSE(list->IsChecked(2));
  EXPECT_EQ(event->GetCorrectResponses().size(), 1u);

  ClickBox(0);
  EXPECT_FALSE(list->IsChecked(0));
  EXPECT_TRUE(event->GetCorrectResponses().empty());
}

// Per stimulus-list item: the links go to every selected item of the basis list.
TEST_F(ResponsesList, LinksForEverySelectedItemOfTheBasis) {
  auto* items = new QVSimpleListView(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
  for (int key : {11, 12, 13}) items->SetUserData(items->Append(wxString::Format("item %d", key)), key);
  items->Select(0);
  items->Select(2);
  items->Hide();  // it would lie over the checked list
  list->Initialize(event, Responses(), QVElementType_StimList, items);

  ClickBox(2);
  EXPECT_TRUE(event->IsCorrectResponse(QVElementType_StimList, 11, IdOfRow(2)));
  EXPECT_TRUE(event->IsCorrectResponse(QVElementType_StimList, 13, IdOfRow(2)));
  EXPECT_FALSE(event->IsCorrectResponse(QVElementType_StimList, 12, IdOfRow(2)));
  testkit::PumpEvents(std::chrono::milliseconds(600));  // not a double click with the click before
  ClickBox(2);
  EXPECT_TRUE(event->GetCorrectResponses().empty());
}

// A response whose device conflicts with a checked one is refused with the
// warning naming that device; unchecking is always possible.
TEST_F(ResponsesList, ConflictingResponsesAreRefused) {
  list->Initialize(event, Responses(), QVElementType_Event, nullptr);
  ClickBox(0);
  testkit::ModalDialogRecorder dialogs;
  ClickBox(1);
  ASSERT_EQ(dialogs.Dialogs().size(), 1u);
  EXPECT_EQ(dialogs.Dialogs()[0].title, "Warning");
  EXPECT_EQ(dialogs.Dialogs()[0].message, "This response couldn't be checked.\nIt conflicts with the responses of Keyboard.");
  EXPECT_FALSE(list->IsChecked(1));
  EXPECT_TRUE(list->IsChecked(0));
  EXPECT_EQ(event->GetCorrectResponses().size(), 1u);

  ClickBox(0);
  EXPECT_FALSE(list->IsChecked(0));
  ClickBox(1);
  EXPECT_TRUE(list->IsChecked(1));
  EXPECT_EQ(dialogs.Dialogs().size(), 1u);
}

TEST_F(ResponsesList, InconsistentSetUpsAndPartialChecksAreReported) {
  testkit::LogRecorder log;
  list->Initialize(event, Responses(), QVElementType_Tag, nullptr);
  EXPECT_TRUE(log.Has(wxLOG_Error, "Improper initialization of checkable response list."));
  list->SetResponseBasis(QVElementType_Event, nullptr);
  EXPECT_EQ(log.Count(wxLOG_Error), 1u);

  list->CheckUnknown(-1);
  EXPECT_TRUE(log.Has(wxLOG_Error, "Cannot add checkmark for response item -1.  No such item."));
  list->CheckUnknown(0);
  EXPECT_TRUE(list->IsChecked(0));
  wxListItem item;
  item.SetId(0);
  item.SetMask(wxLIST_MASK_IMAGE);
  ASSERT_TRUE(list->GetItem(item));
  EXPECT_EQ(item.GetImage(), QVListCtrlResponses::IMAGE_PARTLY_CHECKED);
  EXPECT_EQ(list->GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount(), 5);
}

// Correct responses are kept with the document.
TEST_F(ResponsesList, CorrectResponsesAreSavedWithTheEvent) {
  event->LinkCorrectResponse(QVElementType_Event, -1, static_cast<QVResponse*>(Responses()->GetAt(0)));
  event->LinkCorrectResponse(QVElementType_Tag, 7, static_cast<QVResponse*>(Responses()->GetAt(2)));
  event->LinkCorrectResponse(QVElementType_Tag, 7, static_cast<QVResponse*>(Responses()->GetAt(2)));
  testkit::TempFolder folder;
  experiment.SaveToFile(folder.Sub("e.qv6"));
  QVExperiment reopened;
  reopened.LoadFromFile(folder.Sub("e.qv6"));
  auto* copy = dynamic_cast<QVEvent*>(reopened.FindElement(QVElementType_Event, event->GetID()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetCorrectResponses(), event->GetCorrectResponses());
  EXPECT_EQ(copy->GetCorrectResponses().size(), 2u);
}

// XRC makes the list as the subclass "Quorvel::QVListCtrlResponses" through
// wx's own list handler; its first row sets up the check images and the
// partial check.
TEST_F(ResponsesList, MadeFromXrcBySubclass) {
  wxXmlResource resources(wxXRC_USE_LOCALE);
  resources.InitAllHandlers();
  wxStringInputStream stream(R"xrc(<?xml version="1.0"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxPanel" name="p">
    <object class="wxListCtrl" name="list_responses" subclass="Quorvel::QVListCtrlResponses">
      <size>300,120</size>
      <style>wxLC_REPORT|wxLC_NO_HEADER|wxLC_SINGLE_SEL</style>
    </object>
  </object>
</resource>)xrc");
  auto document = std::make_unique<wxXmlDocument>();
  ASSERT_TRUE(document->Load(stream));
  ASSERT_TRUE(resources.LoadDocument(document.release(), "responses.xrc"));
  wxPanel* panel = resources.LoadPanel(frame, "p");
  ASSERT_NE(panel, nullptr);
  auto* fromXrc = dynamic_cast<QVListCtrlResponses*>(panel->FindWindow("list_responses"));
  ASSERT_NE(fromXrc, nullptr);
  fromXrc->AppendWithIcon("Left key", QVListCtrlResponses::IMAGE_UNCHECKED);
  fromXrc->AppendWithIcon("Right key", QVListCtrlResponses::IMAGE_UNCHECKED);
  fromXrc->Initialize(event, Responses(), QVElementType_Event, nullptr);
  fromXrc->Check(1, true);
  EXPECT_FALSE(fromXrc->IsChecked(0));
  EXPECT_TRUE(fromXrc->IsChecked(1));
  EXPECT_EQ(fromXrc->GetNumberOfCheckedItems(), 1);
  ASSERT_NE(fromXrc->GetImageList(wxIMAGE_LIST_SMALL), nullptr);
  EXPECT_EQ(fromXrc->GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount(), 5);
}
