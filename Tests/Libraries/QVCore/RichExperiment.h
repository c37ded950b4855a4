/*
 * Fills a caller's experiment in three passes: the basic elements and their links, then further
 * settings on those elements, then the rule's contents, device responses, feedback, and richer
 * lists and variables. Objects made early stay in local pointers, so a later pass completes what
 * an earlier one merely attached. Links by pointer or id fix the order: the target must be created
 * before the object that names it. The device given to new responses is state shared by the whole
 * response class, so it is switched before a response is made.
 */
#pragma once
// An experiment with every field the model holds set to a value other than
// its default, built through the model's API.
#include "ModelFixture.h"
#include "QVActionList.h"
#include "QVFeedback.h"
#include "QVPlugIn.h"
#include "QVResponse.h"
#include "QVSdkInputPlugin.h"
#include "QVRule.h"
#include "QVStimList.h"
#include "QVTagSet.h"
#include "QVTrialVariable.h"

namespace modeltest {

using namespace Quorvel;

// Adds to the experiment it is given without clearing it first. On return the shared device for
// new responses is the keyboard, whatever it was before the call.
inline void FillEveryField(QVExperiment& experiment) {
  // The bytes C3 A9 are one accented letter in UTF-8, so the name has to go through FromUTF8 to be
  // decoded the same way in any locale. The second escape ends at "t" because that is not a hex
  // digit.
  experiment.SetExperimentName(wxString::FromUTF8("Stroop \xC3\xA9tude"));
  experiment.GetCloudSettings()->SetGroupAssignment(7);
  experiment.SetLocked(true, "Published");
  QVEvent* text = AddTextEvent(experiment, "Fixation", "+\nwith a second line", 250);
  text->SetNotes("centre");
  text->SetSortKey(3);
  QVEvent* picture = Add<QVEvent>(experiment, "Face");
  picture->SetPlugInID(PLUGIN_PICTURE_EVENT);
  picture->SetPicturePath("/pictures/face 1.png");
  QVTrial* trial = Add<QVTrial>(experiment, "T1");
  trial->SetNotes("trial notes");
  trial->GetEventsUsedByTheTrial().AddElement(picture, 4);
  trial->GetEventsUsedByTheTrial().AddElement(text, 5);
  QVBlock* block = Add<QVBlock>(experiment, "B1");
  block->SetSortKey(-2);
  block->GetTrialsUsedByTheBlock().AddElement(trial, 0);
  // This group starts with a null experiment, so its owner is set by hand, and the fixed id 17 is
  // in place before the group is inserted.
  auto* group = new QVParticipantGroup(nullptr);
  group->SetOwner(&experiment);
  group->SetID(17);
  group->SetName("Main Group");
  group->SetNotes("group notes");
  experiment.GetElementsOfType(QVElementType_ParticipantGroup)->InsertElement(group, -1);
  group->GetBlocksUsedByTheGroup().AddElement(block, 9);
  // Main Group names its block explicitly, while this second group covers the flag that runs all
  // blocks without listing one.
  Add<QVParticipantGroup>(experiment, "Everything")->m_RunAllBlocks = true;

  // One rule object is attached to both the block and the trial. It is still empty here; the
  // condition and actions set further down reach both parents through the same object.
  QVRule* rule = Add<QVRule>(experiment, "Stop after errors");
  block->AddChildRule(rule);
  trial->AddChildRule(rule);
  trial->SetRandomizationFlag(true);
  trial->SetWhenToRandomizeParam(WhenToRandomize_OncePerRun);
  QVTagSet* set = Add<QVTagSet>(experiment, "Difficulty");
  set->SetContext(QVTagSet::TagsetContext_EventOrListItem);
  QVTag* hard = Add<QVTag>(experiment, "Hard");
  set->AdoptTag(hard);
  text->GetTags().AddElement(hard, 0);
  trial->GetTags().AddElement(hard, 2);
  // A new response takes its device from this shared setting, so the call must come before the
  // response is added.
  QVResponse::SetNewSDKResponsePlugInID(PLUGIN_KEYBOARD_INPUT);
  QVResponse* response = Add<QVResponse>(experiment, "Left key");
  response->SetHiddenFromParticipantInputDlg(true);
  auto* words = new QVStimList(&experiment, 3001);
  words->SetName("Words");
  words->AddTextItem("apple");
  words->AddFileItem("/stimuli/pear.png");
  experiment.GetElementsOfType(QVElementType_StimList)->InsertElement(words, -1);
  auto* colour = new QVTrialVariable(&experiment, QVTrialVariable::Kind_Colour);
  colour->SetName("Ink");
  for (const char* name : {"red", "green"}) {
    Halvorn::Var::SingleLevel* level = colour->GetVariable()->CreateLevel(0);
    level->SetName(name);
    colour->GetVariable()->AddLevel(level);
  }
  experiment.GetElementsOfType(QVElementType_TrialVariable)->InsertElement(colour, -1);

  // The settings of the third format version.
  block->m_LoopingCode = -1;
  block->m_LoopCount = 7;
  block->SetJumbleStimListsTogether(true);
  block->SetTimeLimitExtraActionSettings(true, 5000, QVBlock::Units_Milliseconds);
  block->SetTrialLimitExtraActionSettings(true, 12);
  block->SetPauseExtraActionSettings(true, 3, "Rest now");
  trial->SetListAccessConfiguration(62, ListAccess_Crossed);
  trial->SetLimitOfRepeatsDueToFeedbackFlag(true);
  trial->SetNumberOfRepeatsDueToFeedback(4);
  trial->SetTrialSyncEnabledness(true);
  trial->SetStartPeriod(1500);
  trial->ExcludeFirstEventFromRandomization = true;
  trial->NewLevelOnFeedbackRestart = true;
  picture->SetStimListID(words->GetID());
  picture->GetMutableSettings().SetInt("scale", 80);
  picture->AcceptEndEventSettings(false, false, true, true);
  picture->AcceptInputSettingsForEditor(0, 0, TimeLimit_Fixed, 900, -1);
  picture->SetWhenToPresentFeedback(true);
  picture->ConfigureClickability(false, 3);
  // The item ids are read back after both items are added. Index 1 needs at least two entries in
  // the list, so removing one of the Add calls above would read past the end.
  std::vector<PublicDataSummaryForListItem> items;
  words->GuiHelper_GetAllListItems(items);
  picture->SetResponseType(ResponseBasis_ListItem, items[1].itemId, ScoreType_NoResponse);
  text->RemoveAllStimFilesAndStartFreshWithThisOne("/sounds/beep.wav");
  text->LinkCorrectResponse(ResponseBasis_Event, EventCorrectResponses::kWholeEventKey, response);
  text->EditorRequestingSetResponseTypeInZeroethCollection(ScoreType_ChosenResponses);
  text->SetTagSetID_ForCorrectResponses(set->GetID());
  // Three different channel values make a swapped channel show up in a comparison.
  experiment.SetBackgroundColour(wxColour(10, 20, 30));
  experiment.SetUsesEyeTrackerCalibration(true);
  experiment.SetInputPluginIDsInUse({2250, PLUGIN_KEYBOARD_INPUT});
  experiment.GetSaveDataOptions().SetSaveOption(QVSaveDataOptions::Save_Header, false);
  // The path is paired with the choice of another folder, so both are set together.
  experiment.GetSaveDataOptions().FolderChoice = QVSaveDataOptions::Folder_Another;
  experiment.GetSaveDataOptions().FolderPath = "/data/stroop";
  experiment.GetSensorPatch().SetSensorPatchPosX(-12);
  experiment.GetSensorPatch().SetSensorPatchColour(*wxRED);

  // Rules, feedback, parameters, lists with tags and sublists, variables of
  // every kind and responses of both input devices.
  OrderFormForParameterCreation score("Score", ParameterType_Counter);
  // Each bound has its own flag, so flag and value are set in pairs. Score runs from -5 to 50,
  // which also covers a negative bound; Word below is given no bounds.
  score.hasMinimum = true;
  score.minimum = -5;
  score.hasMaximum = true;
  score.maximum = 50;
  experiment.GetParameters().AddNewItem(score);
  experiment.GetParameters().AddNewItem({"Word", ParameterType_Text});
  ExpressionFromGUI above;
  above.leftSideKind = 2;
  above.parameterName = "Score";
  above.referenceId = ParameterType_Counter;
  above.detailCode = 883;
  above.value = 5;
  above.operatorCode = 2;
  ExpressionFromGUI timed;
  timed.leftSideKind = 1;
  timed.leftSideCode = 2010;
  timed.optionString = "|blk_exp_timeu=S|";
  // This joins the second expression to the first with "or" instead of "and".
  timed.joinedWithAnd = false;
  timed.trialSubset.rangeKind = 1;
  timed.trialSubset.count = 3;
  // The tag restriction needs both the flag and the id, and the id comes from the tag created
  // earlier.
  timed.trialSubset.usesTag = true;
  timed.trialSubset.tagId = hard->GetID();
  // The braces copy both expressions, so their fields must be complete by this point. Their order
  // matters too, since the second one carries the joining word.
  rule->SetMetaTFPredicate(
      MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(&experiment, {above, timed}, true, rule->GetName(), 2));
  OrderFormForActionCreation add;
  add.actionCode = 2013;
  add.parameterType = ParameterType_Counter;
  add.actionDetail = 3;
  add.parameterName = "Score";
  add.amount = 2;
  // Both actions share code 2013 and differ in their detail: 3 goes with a parameter name and an
  // amount, 1001 with a colour.
  OrderFormForActionCreation paint;
  paint.actionCode = 2013;
  paint.actionDetail = 1001;
  paint.colour = wxColour(255, 128, 0);
  rule->ReplaceActionsWithNewList(
      ActionFactory::MakeActionListFromOrderForms(&experiment, {add, paint}, rule->GetName(), 2));

  // Switched so that Click becomes an on-screen and mouse response; Left key was made while the
  // keyboard was set.
  QVResponse::SetNewSDKResponsePlugInID(PLUGIN_ONSCREEN_MOUSE_INPUT);
  QVResponse* click = Add<QVResponse>(experiment, "Click");
  // The key is built for the keyboard plug-in, the same device Left key was created with.
  QuorvelSDK::QVSdkKeyResponse key(PLUGIN_KEYBOARD_INPUT);
  key.SetKeyName("F");
  response->TakeSdkResponse(key);
  // Without this, responses made after the function returns would still get the on-screen and
  // mouse device.
  QVResponse::SetNewSDKResponsePlugInID(PLUGIN_KEYBOARD_INPUT);
  // The too-slow feedback carries 700 and -1, where the specific-response one below carries 0 and
  // the id of Click. It reuses the counter action from the rule, this time alone.
  auto* tooSlow = new QVFeedback(&experiment, QVFeedback::Condition_TooSlow, 700, -1);
  tooSlow->SetActionList(ActionFactory::MakeActionListFromOrderForms(&experiment, {add}, wxString(), 1));
  text->GetFeedbackSet().AddFeedback(tooSlow);
  text->GetFeedbackSet().AddFeedback(new QVFeedback(&experiment, QVFeedback::Condition_SpecificResponse, 0, click->GetID()));

  QVTag* easy = Add<QVTag>(experiment, "Easy");
  set->AdoptTag(easy);
  auto* sentences = new QVStimList(&experiment, EventPlugIn_Text);
  sentences->SetName("Sentences");
  experiment.GetElementsOfType(QVElementType_StimList)->InsertElement(sentences, -1);
  // Four items are needed because indexes 0 to 3 are all used below: 1 and 2 receive tags, 0 and 3
  // receive correct responses.
  for (const char* sentence : {"one", "two", "three", "four"}) sentences->AddTextItem(sentence);
  std::vector<PublicDataSummaryForListItem> sentenceItems;
  sentences->GuiHelper_GetAllListItems(sentenceItems);
  sentences->TagListItemWithThisTag(sentenceItems[1].itemId, easy);
  sentences->TagListItemWithThisTag(sentenceItems[2].itemId, hard);
  sentences->RecalculateDuplicationCountsOnEachItem(nullptr);
  // Of four items, 0.25 is one and 0.75 is three, so neither share calls for rounding.
  sentences->CreateSublist("Few", 0.25);
  sentences->CreateSublist("Most", 0.75);
  QVEvent* listEvent = Add<QVEvent>(experiment, "Read");
  listEvent->SetPlugInID(EventPlugIn_Text);
  listEvent->SetStimListID(sentences->GetID());
  // Here correct responses belong to single list items, one per input device, while the Fixation
  // event links its response to the whole event.
  listEvent->LinkCorrectResponse(ResponseBasis_ListItem, sentenceItems[0].itemId, click);
  listEvent->LinkCorrectResponse(ResponseBasis_ListItem, sentenceItems[3].itemId, response);
  trial->GetEventsUsedByTheTrial().AddElement(listEvent, 0);

  auto* where = new QVTrialVariable(&experiment, QVTrialVariable::Kind_Location);
  where->SetName("Where");
  auto* left = new Halvorn::Var::LocationSingleLevel(0);
  left->SetName("Left");
  // The coordinates differ in sign and size, so exchanging x and y would be noticed.
  left->SetX(-300);
  left->SetY(20);
  where->GetVariable()->AddLevel(left);
  where->GetVariable()->SetLevelSelectionOrder(3);
  where->SetSaveToDataFlag(true);
  experiment.GetElementsOfType(QVElementType_TrialVariable)->InsertElement(where, -1);
  auto* delay = new QVTrialVariable(&experiment, QVTrialVariable::Kind_TimeLimit);
  delay->SetName("Delay");
  // These levels get a value but no name, unlike the colour and location levels above.
  for (int ms : {250, 500}) delay->GetVariable()->AddLevel(new Halvorn::Var::IntSingleLevel(ms));
  experiment.GetElementsOfType(QVElementType_TrialVariable)->InsertElement(delay, -1);
}

}  // namespace modeltest
