/*
 * Checks the experiment file format from both sides: documents written by SaveToFile are opened
 * and compared, and documents assembled byte by byte are opened to reach old versions and damage
 * that a save does not produce. The helpers build up in layers: field writers make one element's
 * record, Body joins records behind an experiment record and a count, and
 * QVDocumentFormat::Envelope wraps the body with a version number. The last tests look at the
 * folder rather than the content, since a failed or killed save must not cost the user the
 * previous document or leave stray files.
 */
#include "ModelFixture.h"
#include "RichExperiment.h"

#include "Kit/FileSizeLimit.h"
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

#include <algorithm>
#include <functional>

#include <filesystem>

#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sched.h>

using namespace Quorvel;
using namespace modeltest;

namespace {

// The element's stored fields alone, without kind or length. The stream keeps Qt's default
// version, which does no harm as long as these bytes are compared only with others made here.
QByteArray Record(const Minimal_QVElement& element) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  element.WriteFields(out);
  return bytes;
}

// Compares the experiment's own settings one by one and its elements by their written bytes, so a
// new element field is covered as soon as WriteFields writes it, while a new experiment setting
// needs a line here. Elements are matched by position, so their order in each list has to survive
// too.
void ExpectSameContent(QVExperiment& a, QVExperiment& b) {
  EXPECT_EQ(a.GetExperimentName(), b.GetExperimentName());
  EXPECT_EQ(a.GetCloudSettings()->GetGroupAssignment(), b.GetCloudSettings()->GetGroupAssignment());
  wxString reasonA, reasonB;
  EXPECT_EQ(a.IsLocked(&reasonA), b.IsLocked(&reasonB));
  EXPECT_EQ(reasonA, reasonB);
  EXPECT_EQ(a.GetBackgroundColour(), b.GetBackgroundColour());
  EXPECT_EQ(a.UsesEyeTrackerCalibration(), b.UsesEyeTrackerCalibration());
  EXPECT_EQ(a.GetInputPluginIDsInUse(), b.GetInputPluginIDsInUse());
  EXPECT_TRUE(a.GetSaveDataOptions() == b.GetSaveDataOptions());
  EXPECT_TRUE(a.GetSensorPatch() == b.GetSensorPatch());
  for (int type : QVExperiment::StoredElementTypes()) {
    QVElementsList* listA = a.GetElementsOfType(type);
    QVElementsList* listB = b.GetElementsOfType(type);
    // The loop indexes both lists with the count of the first. A mismatch leaves this helper only;
    // the test that called it goes on.
    ASSERT_EQ(listA->GetCount(), listB->GetCount()) << "type " << type;
    for (int i = 0; i < listA->GetCount(); ++i) {
      Minimal_QVElement* x = listA->GetAt(i);
      Minimal_QVElement* y = listB->GetAt(i);
      EXPECT_EQ(Record(*x), Record(*y)) << "type " << type << ", " << x->GetName();
      // The owner is not part of the written bytes, so it is checked by itself: an opened element
      // must belong to the experiment that opened it.
      EXPECT_EQ(y->GetOwnerExperiment(), &b);
      if (auto* linking = dynamic_cast<QVElement*>(y)) linking->RefreshChildElementPointers();
    }
  }
}

// The encoding of some types depends on the stream's version. Pinning it keeps the bytes built by
// hand the same whichever Qt the tests are built with.
QDataStream& Prepared(QDataStream& stream) {
  stream.setVersion(QDataStream::Qt_5_15);
  return stream;
}

// Runs the given writer on a pinned stream and returns what it wrote. The tests join such pieces
// with + to add fields to a record, or stream them as a QByteArray, which puts their length in
// front.
QByteArray Bytes(const std::function<void(QDataStream&)>& write) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  write(Prepared(out));
  return bytes;
}

// A short experiment record of a name, a number, a flag and a text. It stops there, so it also
// fits bodies that are wrapped as version 1.
QByteArray ExperimentRecord() {
  return Bytes([](QDataStream& out) { out << QString("X") << qint32(1) << false << QString(); });
}

// A body of the given element records, with the count they really have
// unless another is given.
QByteArray Body(const std::vector<std::pair<qint32, QByteArray>>& records, qint32 count = -1) {
  // Count is written as given, whether or not it agrees with the records, which is how a wrong
  // count gets into a body. As -1 stands for the real number, a negative count has to be tested
  // with another value, such as -3.
  return Bytes([&](QDataStream& out) {
    out << ExperimentRecord() << (count == -1 ? qint32(records.size()) : count);
    // Streaming a QByteArray writes its length before its bytes, so each record is a kind, a
    // length and the fields. A record can therefore end early without shifting the one after it.
    for (const auto& record : records) out << record.first << record.second;
  });
}

// The link count and the linked ids are separate arguments so that they can disagree: a count of
// 0x7fffffff with no ids promises links that are not there. Each link is an id followed by a
// second number, 0 here.
QByteArray GroupFields(qint32 id, qint32 linkType, qint32 linkCount, std::vector<qint32> linkedIds) {
  return Bytes([&](QDataStream& out) {
    out << id << QString("G") << QString() << qint32(0) << true << linkType << linkCount;
    for (qint32 linked : linkedIds) out << linked << qint32(0);
  });
}

// A block as the first version stored it, ending with the kind of its links and a link count of 0.
// Bytes from BlockAddedFields can follow directly.
QByteArray BlockFields(qint32 id) {
  return Bytes([&](QDataStream& out) {
    out << id << QString("B") << QString() << qint32(0) << true << qint32(QVElementType_Trial) << qint32(0);
  });
}

// The fields a block gained after the first version, up to its time unit.
QByteArray BlockAddedFields(qint8 jumble, qint32 units) {
  // The jumble flag is taken as a number because a bool could only be written as 0 or 1. The
  // callers spoil one value at a time: 0 with unit 93 tests the unit, 7 with unit 91 tests the
  // flag.
  return Bytes([&](QDataStream& out) {
    out << false << qint32(-1) << true << qint32(QVElementType_Rule) << qint32(0) << jumble << qint32(81) << qint32(2)
        << false << quint32(1) << units << false << quint32(1) << false << quint32(1) << QString();
  });
}

// Takes the bytes from a real save, so the damage done to them later starts from a document that
// is whole. The size is passed along because the bytes can contain zeros.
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
  // Made after the save and before the load, so it holds only what opening logs.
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
  // The cast gives the address of the interface part inside the list object, which can differ from
  // the address of the object itself; the lookup has to return exactly that part.
  EXPECT_EQ(opened.GetStimListIfacePtr(words->GetID()), static_cast<Interface_StimList*>(words));
  auto* colour = static_cast<QVTrialVariable*>(opened.GetElementsOfType(QVElementType_TrialVariable)->GetAt(0));
  EXPECT_EQ(colour->GetKind(), QVTrialVariable::Kind_Colour);
  EXPECT_EQ(colour->GetLevelNames(), (std::vector<wxString>{"red", "green"}));
  QVBlock* block = static_cast<QVBlock*>(opened.GetElementsOfType(QVElementType_Block)->GetAt(0));
  EXPECT_EQ(block->m_LoopingCode, -1);
  EXPECT_EQ(block->m_LoopCount, 7);
  bool on = false;
  unsigned value = 0;
  QVBlock::TimeLimitExtraActionUnits units = QVBlock::Units_Seconds;
  block->GetTimeLimitExtraActionSettings(on, value, units);
  EXPECT_TRUE(on);
  EXPECT_EQ(value, 5000u);
  EXPECT_EQ(units, QVBlock::Units_Milliseconds);
  wxString message;
  block->GetPauseExtraActionSettings(on, value, message);
  EXPECT_EQ(message, "Rest now");
  EXPECT_EQ(trial->GetReadOnlyReferenceToListAccess().WhenToShuffle(), 62);
  EXPECT_EQ(trial->StartPeriod, 1500);
  auto* face = static_cast<QVEvent*>(opened.GetElementsOfType(QVElementType_Event)->GetAt(1));
  EXPECT_TRUE(face->IsListEvent());
  EXPECT_EQ(face->GetSettings().GetInt("scale"), 80);
  EXPECT_EQ(face->GetPicturePath(), "/pictures/face 1.png");
  EXPECT_TRUE(face->GetEndEventOption(EndEvent_CorrectResponse));
  EXPECT_EQ(face->GetTimeLimitMs(), 900);
  EXPECT_EQ(face->GetWhenToPresentFeedback(), 1);
  EXPECT_TRUE(face->ForbidsClickability());
  // The item id comes from the opened list and the score from the opened event, so this holds only
  // if both still agree on the id after opening.
  EXPECT_EQ(face->GetResponseType(ResponseBasis_ListItem, items[1].itemId), ScoreType_NoResponse);
  EXPECT_EQ(opened.GetSaveDataOptions().FolderPath, "/data/stroop");
  // Saved only after all the reads above, so equal bytes also show that reading the elements
  // changed nothing that is stored.
  opened.SaveToFile(folder.Sub("b.qv6"));
  EXPECT_EQ(testkit::ReadFile(folder.Sub("a.qv6")), testkit::ReadFile(folder.Sub("b.qv6")));
}

// An event's settings are kept, saved and read back in the order of their
// names' code points, whatever order they were set in and whatever the
// names' script; a name set twice holds the later value.
TEST(DocumentFormat, EventSettingsKeepNameOrderAndTheirNames) {
  // Listed out of order on purpose, with names of one, two, three and four bytes in UTF-8, so
  // neither insertion order nor a sort limited to ASCII would pass.
  const std::vector<wxString> names = {wxString::FromUTF8("\xC3\x9F"), "z", wxString::FromUTF8("\xF0\x9F\x98\x80"),
                                       "a", wxString::FromUTF8("\xE2\x82\xAC"), "text"};
  testkit::TempFolder folder;
  QVExperiment original;
  QVEvent* event = Add<QVEvent>(original, "E");
  QuorvelSDK::QVSdkEventSettings& settings = event->GetMutableSettings();
  // Drops what a new event may already hold under this name, so that all six names are set by the
  // loops below, in the order of the list.
  settings.Remove("text");
  for (const wxString& name : names) settings.SetString(name, "first " + name);
  // The second pass sets each name again. The values expected after reopening begin with "value
  // of", so one left from the first pass would show.
  for (const wxString& name : names) settings.SetString(name, "value of " + name);
  settings.Remove("z");

  std::vector<wxString> sorted(names.begin(), names.end());
  // The expected list starts from all the names, so the one removed from the settings has to go
  // here too.
  sorted.erase(std::find(sorted.begin(), sorted.end(), wxString("z")));
  std::sort(sorted.begin(), sorted.end());
  std::vector<wxString> kept;
  // The settings hand out their names as UTF-8, which is turned back into wxString so that the two
  // lists compare text with text.
  for (const auto& [name, value] : settings.Values()) kept.push_back(wxString::FromUTF8(name.data(), name.size()));
  EXPECT_EQ(kept, sorted);

  original.SaveToFile(folder.Sub("a.qv6"));
  QVExperiment opened;
  opened.LoadFromFile(folder.Sub("a.qv6"));
  const auto* reread = static_cast<QVEvent*>(opened.GetElementsOfType(QVElementType_Event)->GetAt(0));
  EXPECT_EQ(reread->GetSettings(), settings);
  for (const wxString& name : sorted) EXPECT_EQ(reread->GetSettings().GetString(name), "value of " + name);
  EXPECT_FALSE(reread->GetSettings().Has("z"));
  opened.SaveToFile(folder.Sub("b.qv6"));
  EXPECT_EQ(testkit::ReadFile(folder.Sub("a.qv6")), testkit::ReadFile(folder.Sub("b.qv6")));
}

// Links to ids the document does not hold are dropped on open, one warning
// each; records of the first format version, without the fields added
// since, still open.
TEST(DocumentFormat, OpeningPurgesLinksToUnknownIds) {
  testkit::TempFolder folder;
  // Blocks 1 and 2 exist and 99 does not, while the group links to 2, 99 and 1 in that order.
  const QByteArray body = Body({{QVElementType_Block, BlockFields(1)},
                                {QVElementType_Block, BlockFields(2)},
                                {QVElementType_ParticipantGroup, GroupFields(5, QVElementType_Block, 3, {2, 99, 1})}});
  const QByteArray file = QVDocumentFormat::Envelope(body, 1);
  testkit::WriteFile(folder.Sub("links.qv6"), std::string(file.constData(), file.size()));

  QVExperiment experiment;
  testkit::LogRecorder log;
  experiment.LoadFromFile(folder.Sub("links.qv6"));
  QVUsedElements& blocks = experiment.GetGroupElementById(5)->GetBlocksUsedByTheGroup();
  // Of the three links two remain, 2 and then 1: dropping 99 closes the gap and keeps the order of
  // the others, which is not the order of the ids.
  ASSERT_EQ(blocks.GetCount(), 2);
  EXPECT_EQ(blocks.GetIDAt(0), 2);
  EXPECT_EQ(blocks.GetIDAt(1), 1);
  // One dropped link gives one warning, and its text has to name the kind of element that is
  // missing.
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
  // A temporary group is made just to draw the next id. The 19 is tied to the ids FillEveryField
  // hands out, so a change there can change it here.
  EXPECT_EQ(QVParticipantGroup(&opened).GetID(), 19);
}

// One way to spoil a document. The bytes come from a function, so they are made inside the loop,
// where the trace already carries the name of the case.
struct DamagedCase {
  const char* name;
  std::function<QByteArray()> bytes;
};

// Damaged documents are refused with a message naming the file, and leave
// the experiment empty; none sizes an allocation from a damaged count.
TEST(DocumentFormat, DamagedDocumentsAreRefused) {
  // Several cases capture this by reference and run only in the loop below, so it has to stay
  // alive and unchanged; each of them alters its own copy.
  const QByteArray valid = ValidDocument();
  // Cases that start from the valid document spoil its outer bytes. Those made with Envelope,
  // apart from the newer format, are wrapped properly and carry the fault inside the body, so it
  // is the reading of the records that has to refuse them.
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
         // The link count is 0, so no link can be at fault: the kind alone has to be refused,
         // since a group links to blocks.
         return QVDocumentFormat::Envelope(
             Body({{QVElementType_ParticipantGroup, GroupFields(1, QVElementType_Event, 0, {})}}));
       }},
      {"tag set of an unknown context",
       [] {
         return QVDocumentFormat::Envelope(Body({{QVElementType_TagSet, Bytes([](QDataStream& out) {
                                                   // The fields are complete and in order; only the 5,
                                                   // in the place of the context, is out of range.
                                                   out << qint32(1) << QString("S") << QString() << qint32(0)
                                                       << qint32(5) << true << qint32(QVElementType_Tag) << qint32(0);
                                                 })}}));
       }},
      {"stimulus list cut inside its items",
       [] {
         return QVDocumentFormat::Envelope(Body({{QVElementType_StimList, Bytes([](QDataStream& out) {
                                                   // The record ends after its three list numbers, so
                                                   // no bytes of an item follow.
                                                   out << qint32(1) << QString("L") << QString() << qint32(0)
                                                       << qint32(3001) << qint32(0x7fffffff) << qint32(1);
                                                 })}}));
       }},
      {"block of an unknown time unit",
       [] { return QVDocumentFormat::Envelope(Body({{QVElementType_Block, BlockFields(1) + BlockAddedFields(0, 93)}})); }},
      {"a flag that is neither true nor false",
       [] { return QVDocumentFormat::Envelope(Body({{QVElementType_Block, BlockFields(1) + BlockAddedFields(7, 91)}})); }},
      {"a text longer than its record",
       [] {
         return QVDocumentFormat::Envelope(Body({{QVElementType_Block, Bytes([](QDataStream& out) {
                                                   // The second number is the length of the name,
                                                   // 2147483632 bytes, with nothing behind it. A reader
                                                   // that reserved the space before looking at the end
                                                   // of the record would ask for almost 2 GB.
                                                   out << qint32(1) << quint32(0x7ffffff0);
                                                 })}}));
       }},
      {"an experiment record longer than the body",
       [] { return QVDocumentFormat::Envelope(Bytes([](QDataStream& out) { out << quint32(0x10000000); })); }},
      {"two elements with one id",
       [] {
         // Each record would be accepted alone; it is the second use of id 4 that must be refused,
         // as links find their elements by id.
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
    // Something for the failed load to clear. Without it the check for empty lists at the end of
    // the loop would pass even if LoadFromFile touched nothing.
    AddTextEvent(experiment, "Left over", "x", 1);
    // Only the model's own exception counts as a refusal. Another one, such as std::bad_alloc from
    // an oversized count, would leave the test body and fail the test.
    try {
      experiment.LoadFromFile(path);
      // Reached only when the load did not throw. The failure is not fatal, so the remaining cases
      // still run.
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
  // The folders in this path do not exist; a save reports that and does not create them.
  EXPECT_THROW(experiment.SaveToFile(folder.Sub("no/such/folder/x.qv6")), QuorvelSDK::QVException);
}

// An event as the first version stored it. Its plug-in number is from the old numbering, and
// nothing follows the last number, so later fields can be appended with +.
QByteArray EventFieldsOfVersion1(qint32 id, qint32 plugIn, const QString& text, const QString& picture) {
  return Bytes([&](QDataStream& out) {
    out << id << QString("E") << QString() << qint32(0) << plugIn << text << picture << qint32(-1);
  });
}

// Documents of the first two versions open with the later fields at their
// defaults: text and picture events on the renumbered plug-ins, the keyboard
// as the one input device.
TEST(DocumentFormat, OlderVersionsOpenWithDefaults) {
  // This event goes on with the fields added after version 1, while the first event in the body
  // stops before them. Both have to open side by side, the shorter one with defaults.
  const QByteArray version2Event = EventFieldsOfVersion1(2, 1002, QString(), "cat.png") + Bytes([](QDataStream& out) {
                                     out << false << qint32(-1) << true << qint32(QVElementType_Tag) << qint32(0)
                                         << qint32(0);
                                   });
  const QByteArray body = Body({{QVElementType_Event, EventFieldsOfVersion1(1, 1001, "Hello", QString())},
                                {QVElementType_Event, version2Event},
                                {QVElementType_Block, BlockFields(1)}});
  // The same body is wrapped under both numbers, so the results below may not depend on which of
  // the two it carries.
  for (std::uint32_t version : {1u, 2u}) {
    SCOPED_TRACE(version);
    testkit::TempFolder folder;
    const QByteArray file = QVDocumentFormat::Envelope(body, version);
    testkit::WriteFile(folder.Sub("old.qv6"), std::string(file.constData(), file.size()));
    QVExperiment experiment;
    // Sets another device first, so the keyboard found after loading must come from the load and
    // not from the state of a new experiment.
    experiment.SetInputPluginIDsInUse({2250});
    experiment.LoadFromFile(folder.Sub("old.qv6"));
    auto* hello = static_cast<QVEvent*>(experiment.GetElementsOfType(QVElementType_Event)->GetAt(0));
    auto* cat = static_cast<QVEvent*>(experiment.GetElementsOfType(QVElementType_Event)->GetAt(1));
    // Stored as 1001 and opened as 330; the picture event goes from 1002 to 300 in the same way.
    EXPECT_EQ(hello->GetPlugInID(), 330);
    EXPECT_EQ(hello->GetText(), "Hello");
    EXPECT_TRUE(hello->GetEndEventOption(EndEvent_AnyResponse));
    EXPECT_EQ(cat->GetPlugInID(), 300);
    EXPECT_EQ(cat->GetPicturePath(), "cat.png");
    EXPECT_FALSE(cat->IsListEvent());
    EXPECT_EQ(experiment.GetInputPluginIDsInUse(), std::vector<int>{PLUGIN_KEYBOARD_INPUT});
    EXPECT_EQ(experiment.GetBackgroundColour(), *wxBLACK);
    auto* block = static_cast<QVBlock*>(experiment.GetElementsOfType(QVElementType_Block)->GetAt(0));
    // BlockFields writes no looping fields, so this code and the count of 2 are the defaults for a
    // record that ends before them.
    EXPECT_EQ(block->m_LoopingCode, BlockLooping_None);
    EXPECT_EQ(block->m_LoopCount, 2);
    // Filling in defaults and renumbering plug-ins does not count as an edit: the document opens
    // as saved.
    EXPECT_TRUE(experiment.GetDocumentSaved());
  }
}

// A save that cannot finish leaves the document that was there untouched.
TEST(DocumentFormat, AFailedSaveKeepsThePreviousFile) {
  testkit::TempFolder folder;
  QVExperiment experiment;
  FillEveryField(experiment);
  const std::string path = folder.Sub("kept.qv6");
  experiment.SaveToFile(path);
  const std::string before = testkit::ReadFile(path);
  // Writes past a small file-size limit fail, as on a full disk.
  experiment.SetExperimentName("Changed");
  try {
    // The limit lives only inside the try block. It is lifted before the handler runs, so the
    // checks afterwards work without it. The document is longer than 64 bytes, so the save has to
    // run into it.
    testkit::FileSizeLimit small(64);
    experiment.SaveToFile(path);
    ADD_FAILURE() << "saved";
  } catch (const QuorvelSDK::QVException& failed) {
    // The write was short: the cause is named, not "Unknown error".
    EXPECT_NE(std::string(failed.what()).find(": File too large"), std::string::npos) << failed.what();
  }
  // Compared as a bool, so a failure does not print two whole binary documents.
  EXPECT_TRUE(testkit::ReadFile(path) == before);
  // Counts the entries of the folder: one is the document itself, a second would be a leftover of
  // the failed save.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1)
      << "no temporary file is left behind";
}

// Changed result codes come back from save and open; a document of the
// version before them opens with the default codes.
TEST(DocumentFormat, ResultCodesAreKeptAndOlderDocumentsHaveTheDefaults) {
  testkit::TempFolder folder;
  QVExperiment saved;
  const wxString changed[] = {"richtig", wxString::FromUTF8("fa\xc3\xbc"), "", "keine"};
  for (int i = 0; i < 4; ++i) saved.GetErrorCodes().SetCode(i, changed[i]);
  saved.SaveToFile(folder.Sub("codes.qv6"));
  QVExperiment reopened;
  reopened.LoadFromFile(folder.Sub("codes.qv6"));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(reopened.GetErrorCodes().GetCode(i), changed[i]) << i;

  // Version 3 is the last one without result codes.
  const QByteArray previous = QVDocumentFormat::Envelope(Body({{QVElementType_Block, BlockFields(1)}}), 3);
  testkit::WriteFile(folder.Sub("previous.qv6"), std::string(previous.constData(), previous.size()));
  // Loaded into the experiment that still holds the changed codes, so the load has to put the
  // defaults back and cannot just leave the codes alone.
  reopened.LoadFromFile(folder.Sub("previous.qv6"));
  const wxString defaults[] = {"C", "E", "SC", "NR"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(reopened.GetErrorCodes().GetCode(i), defaults[i]) << i;
}

// A save onto a disk that fills up names the cause and keeps the previous
// document. The disk is a small tmpfs in a mount namespace of the test's own.
TEST(DocumentFormat, ASaveOntoAFullDiskNamesTheCause) {
  testkit::TempFolder folder;
  const std::string disk = folder.Sub("disk");
  std::filesystem::create_directory(disk);
  // The order matters: the process first gets mounts of its own, then they are made private from
  // the root down so that nothing spreads to the rest of the system, and only then is the disk
  // mounted. The chain stops at the first call that fails, so errno still belongs to it; without
  // the rights for this the test is skipped.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "no mount namespace for a small disk: " << std::strerror(errno);
  // Declared after the folder and so destroyed before it: the disk is gone by the time the folder
  // is cleaned up, also when an ASSERT leaves the test early.
  struct Unmount {
    const std::string& disk;
    // MNT_DETACH takes the mount out of the tree even if something on it is still open.
    ~Unmount() { umount2(disk.c_str(), MNT_DETACH); }
  } unmount{disk};
  QVExperiment experiment;
  FillEveryField(experiment);
  const std::string path = disk + "/full.qv6";
  // This first save has to fit. Its file stays on the disk, so the next save needs room for a
  // second copy beside it.
  experiment.SaveToFile(path);
  const std::string before = testkit::ReadFile(path);
  {
    std::FILE* filler = std::fopen((disk + "/filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    const std::string block(4096, 'x');
    // Flushing after each block sends it to the disk at once. Otherwise it could wait in the
    // buffer and the full disk would be noticed later.
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }
  // Some room is left, less than the document needs: the write comes out
  // short rather than failing outright.
  std::filesystem::resize_file(disk + "/filler", std::filesystem::file_size(disk + "/filler") - 16384);
  experiment.SetExperimentName("Changed");
  // Makes the new document too large for the room left: 40000 characters exceed the 16384 bytes
  // given back, even at one byte each.
  experiment.GetElementsOfType(QVElementType_Event)->GetAt(0)->SetNotes(wxString('n', 40000));
  try {
    experiment.SaveToFile(path);
    ADD_FAILURE() << "saved";
  } catch (const QuorvelSDK::QVException& failed) {
    EXPECT_NE(std::string(failed.what()).find(": No space left on device"), std::string::npos) << failed.what();
  }
  EXPECT_TRUE(testkit::ReadFile(path) == before);
  // The filler is the second entry here, so a temporary file left by the failed save would make it
  // three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk), std::filesystem::directory_iterator()), 2)
      << "only the document and the filler";
}

// A save killed between linking its temporary file and renaming it leaves a
// complete copy beside the document; the next save removes such copies of
// this document and nothing else.
TEST(DocumentFormat, ASaveRemovesLeftoverCopiesOfTheDocument) {
  testkit::TempFolder folder;
  QVExperiment experiment;
  FillEveryField(experiment);
  experiment.SaveToFile(folder.Sub("doc.qv6"));
  // The leftovers are written with these very bytes, as a killed save would leave them: complete
  // documents under a temporary name.
  const std::string document = testkit::ReadFile(folder.Sub("doc.qv6"));
  // The pattern is the document's full name, a dot and six letters, in either case.
  const std::vector<std::string> leftovers = {"doc.qv6.AbCdEf", "doc.qv6.xYzzyQ"};
  // Each of these misses one condition for removal. The last one fits the pattern and differs only
  // in its content, so the name alone must not decide.
  const std::vector<std::string> kept = {
      "doc.qv6.backup",   // a name a user chose
      "doc.qv6.AbCd3f",   // not six letters
      "doc.qv6.AbCdEfG",  // seven
      "other.qv6.AbCdEf", // another document's
      "doc.qv6.QwErTy",   // not a document
  };
  for (const std::string& name : leftovers) testkit::WriteFile(folder.Sub(name), document);
  for (const std::string& name : kept)
    testkit::WriteFile(folder.Sub(name), name == "doc.qv6.QwErTy" ? "notes" : document);
  // The experiment has not changed since the first save, so this one must write the same bytes
  // again, which the last check relies on.
  experiment.SaveToFile(folder.Sub("doc.qv6"));
  for (const std::string& name : leftovers) EXPECT_FALSE(testkit::FileExists(folder.Sub(name))) << name;
  for (const std::string& name : kept) EXPECT_TRUE(testkit::FileExists(folder.Sub(name))) << name;
  EXPECT_EQ(testkit::ReadFile(folder.Sub("doc.qv6")), document);
}
