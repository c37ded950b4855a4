#include "ModelFixture.h"

#include "Kit/TempFolder.h"
#include "QVDocumentFormat.h"
#include "QVException.h"
#include "QVPlugIn.h"

#include "QVResponse.h"
#include "QVRule.h"
#include "QVStimList.h"
#include "QVTagSet.h"
#include "QVTrialVariable.h"

#include <QDataStream>

#include <gtest/gtest.h>

#include <functional>

using namespace Quorvel;
using namespace modeltest;

namespace {

// Every field the model holds set to a value other than its default.
void FillEveryField(QVExperiment& experiment) {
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
}

QByteArray Record(const Minimal_QVElement& element) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  element.WriteFields(out);
  return bytes;
}

void ExpectSameContent(QVExperiment& a, QVExperiment& b) {
  EXPECT_EQ(a.GetExperimentName(), b.GetExperimentName());
  EXPECT_EQ(a.GetCloudSettings()->GetGroupAssignment(), b.GetCloudSettings()->GetGroupAssignment());
  wxString reasonA, reasonB;
  EXPECT_EQ(a.IsLocked(&reasonA), b.IsLocked(&reasonB));
  EXPECT_EQ(reasonA, reasonB);
  for (int type : QVExperiment::StoredElementTypes()) {
    QVElementsList* listA = a.GetElementsOfType(type);
    QVElementsList* listB = b.GetElementsOfType(type);
    ASSERT_EQ(listA->GetCount(), listB->GetCount()) << "type " << type;
    for (int i = 0; i < listA->GetCount(); ++i) {
      Minimal_QVElement* x = listA->GetAt(i);
      Minimal_QVElement* y = listB->GetAt(i);
      EXPECT_EQ(Record(*x), Record(*y)) << "type " << type << ", " << x->GetName();
      EXPECT_EQ(y->GetOwnerExperiment(), &b);
      if (auto* linking = dynamic_cast<QVElement*>(y)) linking->RefreshChildElementPointers();
    }
  }
}

QDataStream& Prepared(QDataStream& stream) {
  stream.setVersion(QDataStream::Qt_5_15);
  return stream;
}

QByteArray Bytes(const std::function<void(QDataStream&)>& write) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  write(Prepared(out));
  return bytes;
}

QByteArray ExperimentRecord() {
  return Bytes([](QDataStream& out) { out << QString("X") << qint32(1) << false << QString(); });
}

// A body of the given element records, with the count they really have
// unless another is given.
QByteArray Body(const std::vector<std::pair<qint32, QByteArray>>& records, qint32 count = -1) {
  return Bytes([&](QDataStream& out) {
    out << ExperimentRecord() << (count == -1 ? qint32(records.size()) : count);
    for (const auto& record : records) out << record.first << record.second;
  });
}

QByteArray GroupFields(qint32 id, qint32 linkType, qint32 linkCount, std::vector<qint32> linkedIds) {
  return Bytes([&](QDataStream& out) {
    out << id << QString("G") << QString() << qint32(0) << true << linkType << linkCount;
    for (qint32 linked : linkedIds) out << linked << qint32(0);
  });
}

QByteArray BlockFields(qint32 id) {
  return Bytes([&](QDataStream& out) {
    out << id << QString("B") << QString() << qint32(0) << true << qint32(QVElementType_Trial) << qint32(0);
  });
}

QByteArray ValidDocument() {
  QVExperiment experiment;
  FillEveryField(experiment);
  testkit::TempFolder folder;
  experiment.SaveToFile(folder.Sub("valid.qv6"));
  const std::string bytes = testkit::ReadFile(folder.Sub("valid.qv6"));
  return QByteArray(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

// Every field the model holds comes back from save and open, and saving the
// opened document again gives the same bytes.
TEST(DocumentFormat, EveryFieldRoundTrips) {
  testkit::TempFolder folder;
  QVExperiment original;
  FillEveryField(original);
  original.SaveToFile(folder.Sub("a.qv6"));

  QVExperiment opened;
  testkit::LogRecorder log;
  opened.LoadFromFile(folder.Sub("a.qv6"));
  ExpectSameContent(original, opened);
  EXPECT_TRUE(log.records.empty()) << "every link resolves";

  // What the records carry, seen through the elements of each kind.
  QVTrial* trial = static_cast<QVTrial*>(opened.GetElementsOfType(QVElementType_Trial)->GetAt(0));
  EXPECT_TRUE(trial->GetRandomizationFlag());
  EXPECT_EQ(trial->GetWhenToRandomizeParam(), WhenToRandomize_OncePerRun);
  ASSERT_EQ(trial->GetUsedRules().GetCount(), 1);
  EXPECT_EQ(trial->GetUsedRules().GetElementAt(0)->GetName(), "Stop after errors");
  ASSERT_EQ(trial->GetTags().GetCount(), 1);
  EXPECT_EQ(trial->GetTags().GetExtraAt(0), 2);
  auto* tag = static_cast<QVTag*>(trial->GetTags().GetElementAt(0));
  EXPECT_EQ(tag->GetLongName_PrependsTagSetNameToTag(), "Difficulty: Hard");
  EXPECT_TRUE(tag->GetParentTagset_CallerMustCheckForNull()->ContextIsEvent());
  EXPECT_EQ(opened.GetParentIdFromTagId(tag->GetID()), tag->GetParentTagset_CallerMustCheckForNull()->GetID());
  EXPECT_TRUE(opened.GetGroupElementByName("Everything")->m_RunAllBlocks);
  EXPECT_FALSE(opened.GetGroupElementByName("Main Group")->m_RunAllBlocks);
  auto* response = static_cast<QVResponse*>(opened.GetElementsOfType(QVElementType_Response)->GetAt(0));
  EXPECT_EQ(response->GetPlugInID(), PLUGIN_KEYBOARD_INPUT);
  EXPECT_TRUE(response->HiddenFromParticipantInputDlg());
  auto* words = static_cast<QVStimList*>(opened.GetElementsOfType(QVElementType_StimList)->GetAt(0));
  EXPECT_EQ(words->GetFilePlugInID(), 3001);
  std::vector<PublicDataSummaryForListItem> items;
  words->GuiHelper_GetAllListItems(items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "apple");
  EXPECT_EQ(items[1].folder, "/stimuli");
  EXPECT_NE(items[0].itemId, items[1].itemId);
  EXPECT_EQ(opened.GetStimListIfacePtr(words->GetID()), static_cast<Interface_StimList*>(words));
  auto* colour = static_cast<QVTrialVariable*>(opened.GetElementsOfType(QVElementType_TrialVariable)->GetAt(0));
  EXPECT_EQ(colour->GetKind(), QVTrialVariable::Kind_Colour);
  EXPECT_EQ(colour->GetLevelNames(), (std::vector<wxString>{"red", "green"}));
  opened.SaveToFile(folder.Sub("b.qv6"));
  EXPECT_EQ(testkit::ReadFile(folder.Sub("a.qv6")), testkit::ReadFile(folder.Sub("b.qv6")));
}

// Links to ids the document does not hold are dropped on open, one warning
// each; records of the first format version, without the fields added
// since, still open.
TEST(DocumentFormat, OpeningPurgesLinksToUnknownIds) {
  testkit::TempFolder folder;
  const QByteArray body = Body({{QVElementType_Block, BlockFields(1)},
                                {QVElementType_Block, BlockFields(2)},
                                {QVElementType_ParticipantGroup, GroupFields(5, QVElementType_Block, 3, {2, 99, 1})}});
  const QByteArray file = QVDocumentFormat::Envelope(body, 1);
  testkit::WriteFile(folder.Sub("links.qv6"), std::string(file.constData(), file.size()));

  QVExperiment experiment;
  testkit::LogRecorder log;
  experiment.LoadFromFile(folder.Sub("links.qv6"));
  QVUsedElements& blocks = experiment.GetGroupElementById(5)->GetBlocksUsedByTheGroup();
  ASSERT_EQ(blocks.GetCount(), 2);
  EXPECT_EQ(blocks.GetIDAt(0), 2);
  EXPECT_EQ(blocks.GetIDAt(1), 1);
  ASSERT_EQ(log.records.size(), 1u);
  EXPECT_NE(log.records[0].text.find("Block"), std::string::npos);
}

// A new element after opening is numbered above the ids the document holds.
TEST(DocumentFormat, NewIdsAfterOpeningAreAboveStoredOnes) {
  testkit::TempFolder folder;
  QVExperiment original;
  FillEveryField(original);
  original.SaveToFile(folder.Sub("a.qv6"));
  QVExperiment opened;
  opened.LoadFromFile(folder.Sub("a.qv6"));
  EXPECT_EQ(QVParticipantGroup(&opened).GetID(), 19);
}

struct DamagedCase {
  const char* name;
  std::function<QByteArray()> bytes;
};

// Damaged documents are refused with a message naming the file, and leave
// the experiment empty; none sizes an allocation from a damaged count.
TEST(DocumentFormat, DamagedDocumentsAreRefused) {
  const QByteArray valid = ValidDocument();
  const std::vector<DamagedCase> cases = {
      {"empty file", [] { return QByteArray(); }},
      {"other magic", [&] { QByteArray b = valid; b[0] = 'X'; return b; }},
      {"newer format", [] { return QVDocumentFormat::Envelope(Body({}), QVDocumentFormat::kVersion + 1); }},
      {"cut in half", [&] { return valid.left(valid.size() / 2); }},
      {"last byte missing", [&] { return valid.left(valid.size() - 1); }},
      {"flipped body byte", [&] { QByteArray b = valid; b[20] = char(b[20] ^ 0x40); return b; }},
      {"body length beyond the file", [&] { QByteArray b = valid; b[8] = char(0x7f); return b; }},
      {"huge record count", [] { return QVDocumentFormat::Envelope(Body({}, 0x40000000)); }},
      {"negative record count", [] { return QVDocumentFormat::Envelope(Body({}, -3)); }},
      {"unknown element kind", [] { return QVDocumentFormat::Envelope(Body({{77, BlockFields(1)}})); }},
      {"element record cut short",
       [] { return QVDocumentFormat::Envelope(Body({{QVElementType_Block, BlockFields(1).left(6)}})); }},
      {"huge link count",
       [] { return QVDocumentFormat::Envelope(Body({{QVElementType_ParticipantGroup, GroupFields(1, 0, 0x7fffffff, {})}})); }},
      {"negative link count",
       [] { return QVDocumentFormat::Envelope(Body({{QVElementType_ParticipantGroup, GroupFields(1, 0, -1, {})}})); }},
      {"links of the wrong kind",
       [] {
         return QVDocumentFormat::Envelope(
             Body({{QVElementType_ParticipantGroup, GroupFields(1, QVElementType_Event, 0, {})}}));
       }},
      {"tag set of an unknown context",
       [] {
         return QVDocumentFormat::Envelope(Body({{QVElementType_TagSet, Bytes([](QDataStream& out) {
                                                   out << qint32(1) << QString("S") << QString() << qint32(0)
                                                       << qint32(5) << true << qint32(QVElementType_Tag) << qint32(0);
                                                 })}}));
       }},
      {"stimulus list cut inside its items",
       [] {
         return QVDocumentFormat::Envelope(Body({{QVElementType_StimList, Bytes([](QDataStream& out) {
                                                   out << qint32(1) << QString("L") << QString() << qint32(0)
                                                       << qint32(3001) << qint32(0x7fffffff) << qint32(1);
                                                 })}}));
       }},
      {"two elements with one id",
       [] {
         return QVDocumentFormat::Envelope(
             Body({{QVElementType_Block, BlockFields(4)}, {QVElementType_Block, BlockFields(4)}}));
       }},
  };
  testkit::TempFolder folder;
  for (const DamagedCase& damaged : cases) {
    SCOPED_TRACE(damaged.name);
    const QByteArray bytes = damaged.bytes();
    const std::string path = folder.Sub("damaged.qv6");
    testkit::WriteFile(path, std::string(bytes.constData(), bytes.size()));
    QVExperiment experiment;
    AddTextEvent(experiment, "Left over", "x", 1);
    try {
      experiment.LoadFromFile(path);
      ADD_FAILURE() << "opened";
    } catch (const QuorvelSDK::QVException& refused) {
      EXPECT_NE(std::string(refused.what()).find(path), std::string::npos) << refused.what();
    }
    for (int type : QVExperiment::StoredElementTypes()) EXPECT_TRUE(experiment.GetElementsOfType(type)->IsEmpty());
  }
}

TEST(DocumentFormat, MissingFileAndUnwritablePathAreReported) {
  testkit::TempFolder folder;
  QVExperiment experiment;
  EXPECT_THROW(experiment.LoadFromFile(folder.Sub("absent.qv6")), QuorvelSDK::QVException);
  EXPECT_THROW(experiment.SaveToFile(folder.Sub("no/such/folder/x.qv6")), QuorvelSDK::QVException);
}
