/*
 * Builds small experiments and checks that what trials and events report keeps up with the
 * elements they refer to. The helpers put stimulus lists and events into the experiment first and
 * then connect them by id. From there the tests edit a list, a tag set or a working copy, or
 * delete elements through QVDeletionMgr, and read the results back from the trial or event. After
 * a list item or tag is removed, the event's response settings must be refreshed before they are
 * read. The last tests cover the temporary elements and the lifted lock of a preview.
 */
#include "ModelFixture.h"

#include "QVDeletionMgr.h"
#include "QVResponse.h"
#include "QVStimList.h"
#include "QVTagSet.h"

#include <gtest/gtest.h>

using namespace Quorvel;
using namespace modeltest;

namespace {

// The items are added before the list is inserted, so the experiment never holds a half-filled
// list. Position -1 inserts at the end, and callers use the returned pointer without freeing it.
QVStimList* AddList(QVExperiment& experiment, const char* name, int items) {
  auto* list = new QVStimList(&experiment, EventPlugIn_Text);
  list->SetName(name);
  for (int i = 0; i < items; ++i) list->AddTextItem(wxString::Format("word %d", i));
  experiment.GetElementsOfType(QVElementType_StimList)->InsertElement(list, -1);
  return list;
}

// A trial whose events use lists of the given sizes, the first list twice.
QVTrial* TrialWithLists(QVExperiment& experiment, const std::vector<int>& sizes) {
  QVTrial* trial = Add<QVTrial>(experiment, "T");
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    QVStimList* list = AddList(experiment, wxString::Format("L%d", int(i)).c_str(), sizes[i]);
    // Only the first list gets two events. Sizes 10, 4 and 7 thus give four list events but three
    // lists, and counting per event would make the crossed total 2800 instead of 280.
    for (int copies = i == 0 ? 2 : 1; copies > 0; --copies) {
      QVEvent* event = Add<QVEvent>(experiment, "E");
      event->SetName(wxString::Format("E%d-%d", int(i), copies));
      event->SetStimListID(list->GetID());
      trial->GetEventsUsedByTheTrial().AddElement(event, 0);
    }
  }
  // An event without a list must not affect the count, and it keeps the trial from being empty
  // when no sizes are given.
  trial->GetEventsUsedByTheTrial().AddElement(AddTextEvent(experiment, "Plain", "+", 100), 0);
  return trial;
}

// One case: each entry of sizes makes one list with that many items, and presentations is the
// count expected under the given access.
struct CountCase {
  const char* name;
  std::vector<int> sizes;
  int access;
  std::size_t presentations;
};

}  // namespace

// The number of presentations follows the list access at once: paired and
// unpaired present the longest list, crossed every combination; an event
// using a list twice counts it once.
TEST(ListAccess, PostExpansionItemCountFollowsTheAccess) {
  // Crossed multiplies the sizes, 10 * 4 * 7 = 280, so one empty list brings the product to 0.
  // Having no list at all still gives 1, since the trial itself is presented once.
  const CountCase cases[] = {
      {"no list", {}, ListAccess_Crossed, 1},
      {"one list", {12}, ListAccess_Paired, 12},
      {"paired", {10, 4, 7}, ListAccess_Paired, 10},
      {"unpaired", {3, 8}, ListAccess_Unpaired, 8},
      {"crossed", {10, 4, 7}, ListAccess_Crossed, 280},
      {"crossed with an empty list", {5, 0}, ListAccess_Crossed, 0},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    QVExperiment experiment;
    QVTrial* trial = TrialWithLists(experiment, c.sizes);
    EXPECT_EQ(trial->CountStimlists(), c.sizes.size());
    trial->SetListAccessConfiguration(63, c.access);
    const ListAccessHelper& access = trial->GetReadOnlyReferenceToListAccess();
    EXPECT_EQ(access.WhenToShuffle(), 63);
    EXPECT_EQ(access.ListAccessType(), c.access);
    EXPECT_EQ(access.HowManyStimlists(), c.sizes.size());
    EXPECT_EQ(access.PostExpansionItemCount(), c.presentations);
  }
}

// A working copy computes with the lists of the copied trial's experiment.
TEST(ListAccess, AWorkingCopyCountsTheExperimentsLists) {
  QVExperiment experiment;
  QVTrial* trial = TrialWithLists(experiment, {3, 4});
  QVTrial copy(*trial, nullptr);
  copy.SetListAccessConfiguration(0, ListAccess_Crossed);
  // Crossed gives 3 * 4 = 12 on the copy alone. The original stays paired, as a new trial starts
  // out, until the update call below carries the edit over.
  EXPECT_EQ(copy.GetReadOnlyReferenceToListAccess().PostExpansionItemCount(), 12u);
  EXPECT_EQ(trial->GetReadOnlyReferenceToListAccess().ListAccessType(), ListAccess_Paired);
  trial->UpdateStateToReflectTheseNewEditsFromTheEditorWindow(&copy);
  EXPECT_EQ(trial->GetReadOnlyReferenceToListAccess().PostExpansionItemCount(), 12u);

  QVBlock* block = Add<QVBlock>(experiment, "B");
  block->GetTrialsUsedByTheBlock().AddElement(trial, 0);
  std::vector<wxString> shuffling;
  // The update also brought over the copy's when-to-shuffle value of 0, so the trial is not named.
  // Setting 61 afterwards makes it appear, even though the access is paired.
  block->GetListOfTrialsUsingListAccessRandomization(shuffling);
  EXPECT_TRUE(shuffling.empty()) << "when to shuffle is 0";
  trial->SetListAccessConfiguration(61, ListAccess_Paired);
  block->GetListOfTrialsUsingListAccessRandomization(shuffling);
  EXPECT_EQ(shuffling, std::vector<wxString>{"T"});
}

// Per-item settings of a list event lose the items a list edit removed, and
// per-tag settings the tags gone from the set; a response deleted from the
// experiment is no longer correct anywhere.
TEST(CorrectResponses, PoolSettingsArePrunedAfterEdits) {
  QVExperiment experiment;
  QVStimList* list = AddList(experiment, "Words", 3);
  QVResponse* left = Add<QVResponse>(experiment, "Left");
  QVEvent* event = Add<QVEvent>(experiment, "E");
  event->SetStimListID(list->GetID());
  ASSERT_EQ(event->GetResponsesBasis(), ResponseBasis_ListItem);
  std::vector<PublicDataSummaryForListItem> items;
  // This snapshot is taken before the removal, so the id of the removed item can still be asked
  // about afterwards.
  list->GuiHelper_GetAllListItems(items);
  for (const PublicDataSummaryForListItem& item : items) {
    event->SetResponseType(ResponseBasis_ListItem, item.itemId, ScoreType_ChosenResponses);
    event->LinkCorrectResponse(ResponseBasis_ListItem, item.itemId, left);
  }
  // Removing the middle item shows that settings follow item ids and not positions: after the
  // refresh, the second summary must belong to items[2].
  list->RemoveAndDestroyItemAtPosition(1);
  event->RefreshAndPruneResponsesIfTheyArePoolBased();
  const auto summaries = event->GetSummaryInformationForEventEditorGUI();
  ASSERT_EQ(summaries.size(), 2u);
  EXPECT_EQ(summaries[0]->poolItemId, items[0].itemId);
  EXPECT_EQ(summaries[1]->poolItemId, items[2].itemId);
  EXPECT_EQ(summaries[1]->chosenResponseIds, std::vector<int>{left->GetID()});
  // The links are counted per item, so the same response on two remaining items gives 2. An item
  // without settings reads as any response, which is what the removed one now reports.
  EXPECT_EQ(event->GetCorrectResponses().size(), 2u);
  EXPECT_EQ(event->GetResponseType(ResponseBasis_ListItem, items[1].itemId), ScoreType_AnyResponse);

  auto* set = Add<QVTagSet>(experiment, "Colour");
  QVTag* red = set->AddTag("red", -1);
  QVTag* blue = set->AddTag("blue", -1);
  // Choosing a tag set switches the basis from list items to tags although the event still has its
  // stimulus list.
  event->SetTagSetID_ForCorrectResponses(set->GetID());
  EXPECT_EQ(event->GetResponsesBasis(), ResponseBasis_Tag);
  event->SetResponseType(ResponseBasis_Tag, red->GetID(), ScoreType_NoResponse);
  // Blue asks for chosen responses but none is linked, which is the problem reported below. The
  // cleanup resolves it by turning blue back to any response.
  event->SetResponseType(ResponseBasis_Tag, blue->GetID(), ScoreType_ChosenResponses);
  wxString problem;
  EXPECT_TRUE(event->CorrectResponseProblemsExistThatMeritWarningTheUser(problem));
  EXPECT_FALSE(problem.empty());
  event->CleanUpResponseSettingsToPreventFreezingAtRuntime();
  EXPECT_FALSE(event->CorrectResponseProblemsExistThatMeritWarningTheUser(problem));
  EXPECT_EQ(event->GetResponseType(ResponseBasis_Tag, blue->GetID()), ScoreType_AnyResponse);
  // Deleting the tag takes it out of the set, so the refresh leaves blue as the only summary.
  EXPECT_TRUE(QVDeletionMgr(nullptr, &experiment, red).HandleDeletion(QVDeletionMgr::RemovalType_Element, false, true));
  event->RefreshAndPruneResponsesIfTheyArePoolBased();
  EXPECT_EQ(event->GetSummaryInformationForEventEditorGUI().size(), 1u);

  // This counts events, not links: the response is linked from two list items of one event. Those
  // links outlast the switch to tags, so the deletion has to clear them too.
  EXPECT_EQ(experiment.UseCountFromEventsForThisResponse(left), 1);
  EXPECT_TRUE(QVDeletionMgr(nullptr, &experiment, left).HandleDeletion(QVDeletionMgr::RemovalType_Element, false, true));
  EXPECT_TRUE(event->GetCorrectResponses().empty());
  EXPECT_TRUE(QVDeletionMgr(nullptr, &experiment, set).HandleDeletion(QVDeletionMgr::RemovalType_Element, false, true));
  EXPECT_FALSE(event->IsUsingResponsesBasedOnTags());
  EXPECT_TRUE(QVDeletionMgr(nullptr, &experiment, list).HandleDeletion(QVDeletionMgr::RemovalType_Element, false, true));
  EXPECT_FALSE(event->IsListEvent());
}

// The temporaries of a preview, made with the element operations, go again
// in one deletion, a tag set together with its tag listed after it.
TEST(ElementOperations, PreviewTemporariesComeAndGo) {
  QVExperiment experiment;
  QVEvent* edited = AddTextEvent(experiment, "Edited", "Hello", 100);
  const int eventsBefore = experiment.GetElementsOfType(QVElementType_Event)->GetCount();

  // A new element is not part of the experiment until it lists itself, and a second attempt
  // returns false instead of listing it twice.
  auto* group = new QVParticipantGroup(&experiment);
  group->SetName("Temp Preview Group");
  ASSERT_TRUE(group->AddSelfToExperimentList());
  EXPECT_FALSE(group->AddSelfToExperimentList()) << "already listed";
  auto* block = new QVBlock(&experiment);
  block->SetSelected(true);
  block->AddSelfToExperimentList();
  auto* trial = new QVTrial(&experiment);
  trial->AddSelfToExperimentList();
  auto* backdrop = new QVEvent(&experiment);
  backdrop->ConfigureFakeBackdropEventForNonVisualTypedEventPreview(QuorvelSDK::QVSdkEventSettings(300), 311);
  backdrop->AddSelfToExperimentList();
  // The clone copies the text but has its own id, so setting it up for preview and deleting it
  // later leaves the edited event alone.
  auto* clone = static_cast<QVEvent*>(edited->CloneElement(-1));
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone->GetID(), edited->GetID());
  EXPECT_EQ(clone->GetText(), "Hello");
  clone->ConfigureSelfForPreview(QuorvelSDK::QVSdkEventSettings(330));
  EXPECT_FALSE(clone->RecordsResponse());
  // Children are linked one level at a time, group to block to trial to event, and a child that
  // does not fit is refused with false.
  EXPECT_TRUE(group->AddChildElement(block, 0));
  EXPECT_TRUE(block->AddChildElement(trial, 0));
  EXPECT_TRUE(trial->AddChildElement(backdrop, 0));
  EXPECT_TRUE(trial->AddChildElement(clone, 0));
  EXPECT_FALSE(trial->AddChildElement(clone, 0)) << "an event once per trial";
  EXPECT_FALSE(block->AddChildElement(clone, 0)) << "a block holds no events";
  EXPECT_TRUE(block->IsSelected());
  // The plug-in id comes from the settings, 300, while 311 is kept separately as the plug-in the
  // backdrop stands behind.
  EXPECT_EQ(backdrop->GetPlugInID(), 300);
  EXPECT_TRUE(backdrop->GetEndEventOption(EndEvent_Immediately));
  EXPECT_EQ(backdrop->GetBackdropForPlugInID(), 311);

  auto* set = Add<QVTagSet>(experiment, "Temp set");
  QVTag* tag = set->AddTag("t", -1);
  // Deleting the set already takes its tag along, so the tag's own entry later in the list must
  // not be deleted a second time. The pointers dangle after this call, which is why only the
  // experiment's lists are checked.
  EXPECT_TRUE(QVDeletionMgr(nullptr, &experiment, {group, block, trial, backdrop, clone, set, tag})
                  .HandleDeletion(QVDeletionMgr::RemovalType_Element, false, true));
  EXPECT_EQ(experiment.GetElementsOfType(QVElementType_Event)->GetCount(), eventsBefore);
  for (int type : {QVElementType_ParticipantGroup, QVElementType_Block, QVElementType_Trial, QVElementType_TagSet,
                   QVElementType_Tag})
    EXPECT_TRUE(experiment.GetElementsOfType(type)->IsEmpty()) << type;
}

// The lock a preview lifts comes back with its reason.
TEST(ElementOperations, PreviewLockKeepsTheReason) {
  QVExperiment experiment;
  experiment.SetLocked(true, "Published");
  // Changes the locked state alone. Unlocking this way keeps the stored reason, so locking again
  // needs no text and still reports "Published".
  experiment.SetLockStateMinimal_forUseInPreview(false);
  EXPECT_FALSE(experiment.IsLocked(nullptr));
  experiment.SetLockStateMinimal_forUseInPreview(true);
  wxString reason;
  EXPECT_TRUE(experiment.IsLocked(&reason));
  EXPECT_EQ(reason, "Published");
}
