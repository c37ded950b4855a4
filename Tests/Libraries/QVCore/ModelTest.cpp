/*
 * Exercises the model from element ids up to the compiled experiment. Constructing an element with
 * an experiment gives it an id, inserting it makes it findable, and blocks, trials and groups then
 * link to it by that id. The editing test works on a copy and commits it back. The builder tests
 * share one fixture of two groups and check that compiling copies the document, keeps the order of
 * groups and blocks, and resolves files. Elements have to be in the experiment's lists before
 * links to them are refreshed or compiled.
 */
#include "ModelFixture.h"

#include "Kit/TempFolder.h"
#include "QVCompiledExperiment.h"
#include "QVEventPlugIns.h"
#include "QVException.h"
#include "QVPlugIn.h"

#include <gtest/gtest.h>

using namespace Quorvel;
using namespace modeltest;

// Ids are unique per kind: each kind counts on its own, and a new element is
// numbered above every id its list holds and every id handed out before.
TEST(ElementIds, UniquePerKindAndAboveEveryIdInUse) {
  QVExperiment experiment;
  QVEvent* e1 = Add<QVEvent>(experiment, "E1");
  QVEvent* e2 = Add<QVEvent>(experiment, "E2");
  QVTrial* t1 = Add<QVTrial>(experiment, "T1");
  EXPECT_NE(e1->GetID(), e2->GetID());
  EXPECT_EQ(t1->GetID(), e1->GetID());  // another kind, its own numbering

  // Built without an experiment and numbered by hand, as an element read from a document would be.
  // Inserting it must lift the numbering, so the next group gets 41.
  auto* stored = new QVParticipantGroup(nullptr);
  stored->SetID(40);
  experiment.GetElementsOfType(QVElementType_ParticipantGroup)->InsertElement(stored, -1);
  // Takes an id but never enters the list. E3 must still be numbered above it, so looking at the
  // highest id in the list is not enough.
  QVEvent notInserted(&experiment);
  EXPECT_EQ(Add<QVParticipantGroup>(experiment, "G")->GetID(), 41);
  EXPECT_GT(Add<QVEvent>(experiment, "E3")->GetID(), notInserted.GetID());
}

// The list refuses a second element with an id it holds; position 0 inserts first.
TEST(ElementsList, RefusesDuplicateIdsAndInsertsAtPosition) {
  QVExperiment experiment;
  QVElementsList* events = experiment.GetElementsOfType(QVElementType_Event);
  QVEvent* a = Add<QVEvent>(experiment, "A");
  Add<QVEvent>(experiment, "B");
  auto* first = new QVEvent(&experiment);
  // Inserting at 0 moves A and B back by one; the lookup by id below still finds A.
  events->InsertElement(first, 0);
  EXPECT_EQ(events->GetAt(0), first);
  EXPECT_EQ(events->FindElementByID(a->GetID()), a);

  // The copy keeps A's id, which is why the list refuses it. It lives on the stack, so the list
  // must not take it; the count stays at 3.
  QVEvent duplicate(*a, nullptr);
  testkit::LogRecorder log;
  events->InsertElement(&duplicate, -1);
  EXPECT_EQ(events->GetCount(), 3);
  ASSERT_EQ(log.records.size(), 1u);
  EXPECT_NE(log.records[0].text.find("type 2"), std::string::npos);
}

// Links keep order by id, refuse a repeat, and drop ids the experiment no
// longer holds with one warning naming the kind.
TEST(UsedElements, OrderedUniqueAndPurgedOfUnknownIds) {
  QVExperiment experiment;
  QVTrial* t1 = Add<QVTrial>(experiment, "T1");
  QVTrial* t2 = Add<QVTrial>(experiment, "T2");
  QVTrial* t3 = Add<QVTrial>(experiment, "T3");
  QVBlock* block = Add<QVBlock>(experiment, "B");
  // A reference to the block's own links, so the effect of the refresh below shows through it.
  QVUsedElements& trials = block->GetTrialsUsedByTheBlock();
  // The second argument is not a position: with 0 passed each time, the order remains T2, T1, T3.
  EXPECT_TRUE(trials.AddElement(t2, 0));
  EXPECT_TRUE(trials.AddElement(t1, 0));
  EXPECT_TRUE(trials.AddElement(t3, 0));
  EXPECT_FALSE(trials.AddElement(t1, 0));
  ASSERT_EQ(trials.GetCount(), 3);

  // The id is saved while T1 still exists. T1 is then taken out of the list without being
  // destroyed, so the test deletes it, leaving the block with a link to an id nobody holds.
  const int goneId = t1->GetID();
  auto* list = dynamic_cast<QVElementsList_Concrete*>(experiment.GetElementsOfType(QVElementType_Trial));
  list->RemoveElementKeepingIt(t1);
  delete t1;
  testkit::LogRecorder log;
  // Looks up each linked id in the experiment again and drops the one not found. The links are
  // read only after this, since the old pointer to T1 is no longer valid.
  block->RefreshChildElementPointers();
  ASSERT_EQ(trials.GetCount(), 2);
  EXPECT_EQ(trials.GetElementAt(0), t2);
  EXPECT_EQ(trials.GetElementAt(1), t3);
  EXPECT_EQ(trials.FindIndexOfID(goneId), -1);
  ASSERT_EQ(log.records.size(), 1u);
  EXPECT_EQ(log.records[0].level, wxLOG_Warning);
  EXPECT_NE(log.records[0].text.find("Trial"), std::string::npos);
}

// A working copy answers its source's experiment; the commit takes the
// copy's state but keeps the element's id; a copy of another kind is refused.
TEST(ElementEdit, WorkingCopyCommitsIntoTheElement) {
  QVExperiment experiment;
  QVEvent* event = AddTextEvent(experiment, "E", "old", 100);
  QVEvent copy(*event, nullptr);
  EXPECT_EQ(copy.GetOwnerExperiment(), &experiment);
  copy.SetName("E renamed");
  copy.SetText("new");
  // A negative limit means none, so HasTimeLimit must be false after the commit.
  copy.SetTimeLimitMs(-5);
  // Gives the copy a different id to show that the commit does not carry it over; links elsewhere
  // find the event by its id.
  copy.SetID(event->GetID() + 100);
  const int id = event->GetID();
  event->UpdateStateToReflectTheseNewEditsFromTheEditorWindow(&copy);
  EXPECT_EQ(event->GetID(), id);
  EXPECT_EQ(event->GetName(), "E renamed");
  EXPECT_EQ(event->GetText(), "new");
  EXPECT_FALSE(event->HasTimeLimit());

  QVTrial* trial = Add<QVTrial>(experiment, "T");
  EXPECT_THROW(event->UpdateStateToReflectTheseNewEditsFromTheEditorWindow(trial), QuorvelSDK::QVException);
}

// Lookups answer null for an unknown id or name, and names are compared with case. The default
// group here is the first of the two.
TEST(ExperimentQueries, GroupsByIdNameDefaultAndLock) {
  QVExperiment experiment;
  // Starts at -1 so that the 0 below proves the count is written even when there is no group to
  // return.
  int count = -1;
  EXPECT_EQ(experiment.GetDefaultGroup(&count), nullptr);
  EXPECT_EQ(count, 0);
  QVParticipantGroup* main = Add<QVParticipantGroup>(experiment, "Main Group");
  QVParticipantGroup* other = Add<QVParticipantGroup>(experiment, "Other");
  EXPECT_EQ(experiment.GetGroupElementById(other->GetID()), other);
  EXPECT_EQ(experiment.GetGroupElementById(999), nullptr);
  EXPECT_EQ(experiment.GetGroupElementByName("Main Group"), main);
  EXPECT_EQ(experiment.GetGroupElementByName("main group"), nullptr);
  EXPECT_EQ(experiment.GetDefaultGroup(&count), main);
  EXPECT_EQ(count, 2);

  // The reason is written only when the experiment is locked; otherwise the caller's text stays as
  // it was.
  wxString reason = "untouched";
  EXPECT_FALSE(experiment.IsLocked(&reason));
  EXPECT_EQ(reason, "untouched");
  experiment.SetLocked(true, "Published to the cloud");
  EXPECT_TRUE(experiment.IsLocked(&reason));
  EXPECT_EQ(reason, "Published to the cloud");
}

namespace {

// Two groups; the second runs B2 then B1; T1 holds two events.
struct TwoGroupExperiment {
  // The group pointers refer to elements in this experiment's lists and are valid only as long as
  // the fixture lives.
  QVExperiment experiment;
  QVParticipantGroup* first;
  QVParticipantGroup* second;
  TwoGroupExperiment() {
    experiment.SetExperimentName("Two groups");
    // The order of creation matters: tests fetch the picture as event 1 and B1 as block 0. B1 is
    // shared by both groups, and B2 has no trials.
    QVEvent* hello = AddTextEvent(experiment, "Hello", "Hello there", 500);
    QVEvent* picture = Add<QVEvent>(experiment, "Picture");
    picture->SetPlugInID(PLUGIN_PICTURE_EVENT);
    picture->SetPicturePath("pictures/cat.png");
    QVTrial* t1 = Add<QVTrial>(experiment, "T1");
    t1->GetEventsUsedByTheTrial().AddElement(hello, 0);
    t1->GetEventsUsedByTheTrial().AddElement(picture, 0);
    QVBlock* b1 = Add<QVBlock>(experiment, "B1");
    b1->GetTrialsUsedByTheBlock().AddElement(t1, 0);
    QVBlock* b2 = Add<QVBlock>(experiment, "B2");
    first = Add<QVParticipantGroup>(experiment, "Main Group");
    first->GetBlocksUsedByTheGroup().AddElement(b1, 0);
    second = Add<QVParticipantGroup>(experiment, "Second");
    second->GetBlocksUsedByTheGroup().AddElement(b2, 0);
    second->GetBlocksUsedByTheGroup().AddElement(b1, 0);
  }
};

}  // namespace

// The builder compiles every group in order, from an expanded copy that the
// compiled experiment owns and whose run options are the document's.
TEST(Builder, CompilesAllGroupsFromAnOwnedExpandedCopy) {
  TwoGroupExperiment fixture;
  // The run options name the second group, yet both groups must be compiled; the choice is only
  // carried over into the copy.
  fixture.experiment.GetRunOptions().SetGroupID(fixture.second->GetID());
  QVCompiledExperiment compiled{QVCompiledExperiment::IntensiveWorkSwitch()};
  Interface_ExpandedExperiment* built = fixture.experiment.InstructCompiledExperimentBuilderToBuild(compiled, false);
  auto* expanded = dynamic_cast<QVExperiment*>(built);
  ASSERT_NE(expanded, nullptr);
  EXPECT_NE(expanded, &fixture.experiment);
  EXPECT_EQ(compiled.GetExpandedExperiment(), built);
  EXPECT_EQ(expanded->GetRunOptions().GetGroupID(), fixture.second->GetID());
  // The expanded copy holds copies, not the document's elements.
  QVParticipantGroup* copiedSecond = expanded->GetGroupElementById(fixture.second->GetID());
  ASSERT_NE(copiedSecond, nullptr);
  EXPECT_NE(copiedSecond, fixture.second);
  // The links inside the copy must lead to the copy's own elements. Links still pointing into the
  // document would tie the compiled experiment to later edits.
  EXPECT_EQ(copiedSecond->GetBlocksUsedByTheGroup().GetElementAt(0)->GetOwnerExperiment(), expanded);

  const std::vector<CompiledGroup>& groups = compiled.GetGroups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].name, "Main Group");
  ASSERT_EQ(groups[1].blocks.size(), 2u);
  EXPECT_EQ(groups[1].blocks[0].name, "B2");
  EXPECT_TRUE(groups[1].blocks[0].trials.empty());
  // The second group runs B2 first, so B1 with its trial is at index 1.
  const CompiledTrial& trial = groups[1].blocks[1].trials.at(0);
  ASSERT_EQ(trial.events.size(), 2u);
  EXPECT_EQ(trial.events[0].settings.GetString(kEventSettingText), "Hello there");
  EXPECT_EQ(trial.events[0].timeLimitMs, 500);
  EXPECT_EQ(trial.events[0].plugInId, PLUGIN_TEXT_EVENT);
  EXPECT_EQ(trial.events[1].plugInId, PLUGIN_PICTURE_EVENT);
  // The picture event was given no time limit, which compiles to -1, against 500 for the text
  // event.
  EXPECT_EQ(trial.events[1].timeLimitMs, -1);
}

// A picture named relative to a saved document is found beside the document.
TEST(Builder, ResolvesPicturesBesideTheDocument) {
  testkit::TempFolder folder;
  TwoGroupExperiment fixture;
  // Only the name is set; the test writes neither the document nor the picture, so the path is
  // formed from the document's folder alone.
  fixture.experiment.SetFilename(folder.Sub("study.qv6"));
  QVCompiledExperiment compiled{QVCompiledExperiment::IntensiveWorkSwitch()};
  fixture.experiment.InstructCompiledExperimentBuilderToBuild(compiled, false);
  EXPECT_EQ(compiled.GetGroups()[0].blocks[0].trials[0].events[1].stimulusFiles,
            std::vector<wxString>{folder.Sub("pictures/cat.png")});
}

// An event runs with its own settings and files; a run of the selected
// blocks compiles only those.
TEST(Builder, TakesTheEventsSettingsAndFilesAndTheSelectedBlocks) {
  testkit::TempFolder folder;
  TwoGroupExperiment fixture;
  fixture.experiment.SetFilename(folder.Sub("study.qv6"));
  auto* picture = static_cast<QVEvent*>(fixture.experiment.GetElementsOfType(QVElementType_Event)->GetAt(1));
  picture->GetMutableSettings().SetInt("scale", 80);
  // Replaces the stimulus files but not the picture path. The compiled event lists the picture
  // first, resolved beside the document, then the sound, whose absolute path stays unchanged.
  picture->RemoveAllStimFilesAndStartFreshWithThisOne("/sounds/beep.wav");
  auto* b1 = static_cast<QVBlock*>(fixture.experiment.GetElementsOfType(QVElementType_Block)->GetAt(0));
  // Selecting a block has no effect by itself: the first build still compiles both blocks of the
  // second group. Only the run option set further down makes the builder leave out B2.
  b1->SetSelected(true);

  QVCompiledExperiment everything{QVCompiledExperiment::IntensiveWorkSwitch()};
  fixture.experiment.InstructCompiledExperimentBuilderToBuild(everything, false);
  const CompiledEvent& compiled = everything.GetGroups()[0].blocks[0].trials[0].events[1];
  EXPECT_EQ(compiled.settings, picture->GetSettings());
  EXPECT_EQ(compiled.stimulusFiles, (std::vector<wxString>{folder.Sub("pictures/cat.png"), "/sounds/beep.wav"}));
  EXPECT_EQ(everything.GetGroups()[1].blocks.size(), 2u);

  fixture.experiment.GetRunOptions().SetRunSelBlocksOnlyFlag(true);
  QVCompiledExperiment selected{QVCompiledExperiment::IntensiveWorkSwitch()};
  fixture.experiment.InstructCompiledExperimentBuilderToBuild(selected, false);
  ASSERT_EQ(selected.GetGroups()[1].blocks.size(), 1u);
  EXPECT_EQ(selected.GetGroups()[1].blocks[0].name, "B1");
}

TEST(Builder, RefusesAnExperimentWithoutGroups) {
  QVExperiment experiment;
  Add<QVBlock>(experiment, "B1");
  QVCompiledExperiment compiled{QVCompiledExperiment::IntensiveWorkSwitch()};
  EXPECT_THROW(experiment.InstructCompiledExperimentBuilderToBuild(compiled, false), QuorvelSDK::QVException);
  // A refused build leaves the compiled experiment without an expanded copy.
  EXPECT_EQ(compiled.GetExpandedExperiment(), nullptr);
}
