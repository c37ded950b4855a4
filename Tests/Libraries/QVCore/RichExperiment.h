#pragma once
// An experiment with every field the model holds set to a value other than
// its default, built through the model's API.
#include "ModelFixture.h"
#include "QVPlugIn.h"
#include "QVResponse.h"
#include "QVRule.h"
#include "QVStimList.h"
#include "QVTagSet.h"
#include "QVTrialVariable.h"

namespace modeltest {

using namespace Quorvel;

inline void FillEveryField(QVExperiment& experiment) {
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
  auto* group = new QVParticipantGroup(nullptr);
  group->SetOwner(&experiment);
  group->SetID(17);
  group->SetName("Main Group");
  group->SetNotes("group notes");
  experiment.GetElementsOfType(QVElementType_ParticipantGroup)->InsertElement(group, -1);
  group->GetBlocksUsedByTheGroup().AddElement(block, 9);
  Add<QVParticipantGroup>(experiment, "Everything")->m_RunAllBlocks = true;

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
  std::vector<PublicDataSummaryForListItem> items;
  words->GuiHelper_GetAllListItems(items);
  picture->SetResponseType(ResponseBasis_ListItem, items[1].itemId, ScoreType_NoResponse);
  text->RemoveAllStimFilesAndStartFreshWithThisOne("/sounds/beep.wav");
  text->LinkCorrectResponse(ResponseBasis_Event, EventCorrectResponses::kWholeEventKey, response);
  text->EditorRequestingSetResponseTypeInZeroethCollection(ScoreType_ChosenResponses);
  text->SetTagSetID_ForCorrectResponses(set->GetID());
  experiment.SetBackgroundColour(wxColour(10, 20, 30));
  experiment.SetUsesEyeTrackerCalibration(true);
  experiment.SetInputPluginIDsInUse({2250, PLUGIN_KEYBOARD_INPUT});
  experiment.GetSaveDataOptions().SetSaveOption(QVSaveDataOptions::Save_Header, false);
  experiment.GetSaveDataOptions().FolderChoice = QVSaveDataOptions::Folder_Another;
  experiment.GetSaveDataOptions().FolderPath = "/data/stroop";
  experiment.GetSensorPatch().SetSensorPatchPosX(-12);
  experiment.GetSensorPatch().SetSensorPatchColour(*wxRED);
}

}  // namespace modeltest
