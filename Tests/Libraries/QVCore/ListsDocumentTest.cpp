// Stimulus lists, tag sets and trial variables in the document: saved and
// reopened whole, older records opening with defaults, damaged ones refused.
#include "Kit/TempFolder.h"
#include "ModelFixture.h"
#include "QVStimList.h"
#include "QVTagSet.h"
#include "QVTrialVariable.h"

#include "QVException.h"

#include <QDataStream>
#include <gtest/gtest.h>
#include <wx/tokenzr.h>

#include <functional>

using namespace Quorvel;
using modeltest::Add;

namespace {

// Runs the writer against a stream pinned to Qt 5.15. ReadRecord must set the same version,
// because the version decides how QDataStream lays out Qt types and the byte offsets used further
// down rest on that layout.
QByteArray Bytes(const std::function<void(QDataStream&)>& write) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_5_15);
  write(out);
  return bytes;
}

// Hands the bytes straight to ReadFields, without a document around them. A QVException thrown by
// the reader passes through to the caller, which is what the damaged-record test catches.
void ReadRecord(Minimal_QVElement& element, const QByteArray& record) {
  QDataStream in(record);
  in.setVersion(QDataStream::Qt_5_15);
  element.ReadFields(in);
}

// The values set here are asserted one by one after reopening. The names "Words", "SubList 1",
// "Most" and "Delay", and the two unnamed levels of "Delay", also fix the byte offsets in
// DamagedRecordsAreRefused, so changing them means recounting there.
void Fill(QVExperiment& experiment) {
  QVTagSet* set = Add<QVTagSet>(experiment, "Colour");
  set->SetContext(QVTagSet::TagsetContext_EventOrListItem);
  QVTag* red = set->AddTag("Red", -1);
  QVTag* blue = set->AddTag("Blue", -1);

  QVStimList* words = Add<QVStimList>(experiment, "Words");
  words->CreateNewListInternally(QVStimList::ListItemType_Text);
  words->SetFilePlugInID(341);
  // Each line becomes one item, giving four. Item 1 starts as "two lines" and then gets a real
  // line break in its text, while its label is still expected to read "two lines" on one line.
  wxStringTokenizer tokens("one\ntwo lines\nthree\nfour", "\n", wxTOKEN_RET_EMPTY);
  words->ReconcileItemsAgainstTokenSequence(tokens);
  words->ChangeTextItemAtPosition(1, "two\nlines");
  std::vector<PublicDataSummaryForListItem> items;
  words->GuiHelper_GetAllListItems(items);
  // Tags are attached by item id, not by position, so the summaries are fetched first to learn the
  // ids of "one" and "four".
  words->TagListItemWithThisTag(items[0].itemId, red);
  words->TagListItemWithThisTag(items[3].itemId, blue);
  // The shares add up to 1. Over four items, 0.25 gives one item and 0.75 gives three, which is
  // the itemCount expected after reopening.
  words->CreateSublist("SubList 1", 0.25);
  words->CreateSublist("SubList 2", 0.75);
  // Starting from the sublist's present info keeps its share of 0.75; only the tag is changed, and
  // the name is passed separately as "Most".
  GuiInfoForSublist info = words->GetAllSublists()[1];
  info.tagId = static_cast<std::uint32_t>(blue->GetID());
  words->SetSublistInfoForIndex(1, "Most", info);
  words->SetSublistRandomizationType(QVStimList::SublistRandomization_PerGroup);

  QVStimList* follower = Add<QVStimList>(experiment, "Follower");
  follower->SetFilePlugInID(330);
  for (const char* text : {"a", "b", "c", "d"}) follower->AddTextItem(text);
  // The follower has as many items as "Words". The link is checked later by comparing the stored
  // id with the id of the reopened "Words".
  follower->SyncSublistsToGivenStimList(words);

  QVStimList* pictures = Add<QVStimList>(experiment, "Pictures");
  pictures->SetFilePlugInID(300);
  pictures->AddFileItem("/stimuli/face.png");
  // The same path is added twice on purpose of the count below: the second item then has a
  // duplicateCount of 1.
  pictures->AddFileItem("/stimuli/face.png");
  pictures->RecalculateDuplicationCountsOnEachItem(nullptr);

  auto* where = Add<QVTrialVariable>(experiment, "Where");
  auto* left = new Halvorn::Var::LocationSingleLevel(0);
  left->SetName("Left");
  left->SetX(-300);
  left->SetY(12);
  where->GetVariable()->AddLevel(left);
  where->GetVariable()->SetLevelSelectionOrder(Halvorn::Var::LevelSelectionOrder_Manual);
  where->GetVariable()->SetLevelSelectionScope(0);
  where->GetVariable()->SetLevelSelectionFlag(true);
  where->SetSaveToDataFlag(true);

  // Add uses the constructor that takes only the experiment, so a variable of a given kind is
  // built here and then named and appended by hand, in the same order as Add does it.
  auto* ink = new QVTrialVariable(&experiment, QVTrialVariable::Kind_Colour);
  ink->SetName("Ink");
  auto* green = new Halvorn::Var::ColorSingleLevel(0);
  green->SetName("Green");
  // Green 128 is 80 in hexadecimal, so this level must read back as "#008000".
  green->SetColour(wxColour(0, 128, 0));
  ink->GetVariable()->AddLevel(green);
  experiment.GetElementsOfType(QVElementType_TrialVariable)->InsertElement(ink, -1);

  auto* delay = new QVTrialVariable(&experiment, QVTrialVariable::Kind_TimeLimit);
  delay->SetName("Delay");
  // Both levels stay unnamed, so each takes 8 bytes in the record: 4 for the null name and 4 for
  // the number. The negative value checks that the sign survives.
  for (int ms : {250, -5}) delay->GetVariable()->AddLevel(new Halvorn::Var::IntSingleLevel(ms));
  delay->GetVariable()->SetLevelSelectionOrder(Halvorn::Var::LevelSelectionOrder_RandomNoReplacement);
  delay->GetVariable()->SetLevelSelectionScope(4);
  delay->GetVariable()->SetLevelSelectionFlag(false);
  experiment.GetElementsOfType(QVElementType_TrialVariable)->InsertElement(delay, -1);
}

// Scans the elements of one type and stops at the first with the name. The result is null both
// when no name matches and when the match is not an Element, so a wrong type number looks like a
// missing element.
template <typename Element>
Element* Named(QVExperiment& experiment, int type, const char* name) {
  for (Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(type))
    if (element->GetName() == name) return dynamic_cast<Element*>(element);
  return nullptr;
}

}  // namespace

// Every field of lists and variables comes back, and saving again gives the
// same bytes.
TEST(ListsDocument, SaveAndReopenKeepEveryField) {
  testkit::TempFolder folder;
  QVExperiment original;
  Fill(original);
  original.SaveToFile(folder.Sub("a.qv6"));
  QVExperiment opened;
  opened.LoadFromFile(folder.Sub("a.qv6"));

  auto* words = Named<QVStimList>(opened, QVElementType_StimList, "Words");
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->GetFilePlugInID(), 341);
  EXPECT_EQ(words->GetListItemType(), QVStimList::ListItemType_Text);
  std::vector<PublicDataSummaryForListItem> items;
  words->GuiHelper_GetAllListItems(items);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[1].text, "two\nlines");
  EXPECT_EQ(items[1].label, "two lines");
  QVUsedElements tags = words->GetTagsForStimListItem_WhileRemovingOrphansAndDuplicates(items[3].itemId);
  ASSERT_EQ(tags.GetCount(), 1);
  EXPECT_EQ(static_cast<QVTag*>(tags.GetElementAt(0))->GetLongName_PrependsTagSetNameToTag(), "Colour: Blue");
  const std::vector<GuiInfoForSublist> sublists = words->GetAllSublists();
  ASSERT_EQ(sublists.size(), 2u);
  EXPECT_EQ(sublists[1].Name(), "Most");
  EXPECT_DOUBLE_EQ(sublists[1].share, 0.75);
  EXPECT_EQ(sublists[1].itemCount, 3u);
  EXPECT_EQ(sublists[1].tagId, static_cast<std::uint32_t>(tags.GetIDAt(0)));
  // The first item falls into the quarter share, which holds just one of the four items.
  EXPECT_EQ(words->GetSublistIndexOfItem(items[0].itemId), 0);
  EXPECT_EQ(words->GetSublistRandomizationType(), QVStimList::SublistRandomization_PerGroup);
  EXPECT_EQ(Named<QVStimList>(opened, QVElementType_StimList, "Follower")->GetSyncSenseiID(),
            static_cast<unsigned>(words->GetID()));
  auto* pictures = Named<QVStimList>(opened, QVElementType_StimList, "Pictures");
  pictures->GuiHelper_GetAllListItems(items);
  EXPECT_EQ(items[1].duplicateCount, 1);
  EXPECT_EQ(items[1].folder, "/stimuli");

  auto* where = Named<QVTrialVariable>(opened, QVElementType_TrialVariable, "Where");
  ASSERT_NE(where, nullptr);
  EXPECT_TRUE(where->GetSaveToDataFlag());
  // Fill chose LevelSelectionOrder_Manual; the plain number pins the value that goes into
  // documents, so renumbering the enum would fail here.
  EXPECT_EQ(where->GetVariable()->GetLevelSelectionOrder(), 3);
  EXPECT_EQ(where->GetVariable()->GetLevelSelectionScope(), 0);
  EXPECT_EQ(where->GetValueAsText(false), "-300,12");
  EXPECT_EQ(where->GetLevelNames(), (std::vector<wxString>{"Left"}));
  EXPECT_EQ(Named<QVTrialVariable>(opened, QVElementType_TrialVariable, "Ink")->GetValueAsText(true), "#008000");
  auto* delay = Named<QVTrialVariable>(opened, QVElementType_TrialVariable, "Delay");
  EXPECT_EQ(delay->GetValueAsText(true), "250,-5");
  EXPECT_EQ(delay->GetVariable()->GetLevelSelectionScope(), 4);
  EXPECT_FALSE(delay->GetVariable()->GetLevelSelectionFlag());
  EXPECT_FALSE(delay->GetSaveToDataFlag());

  // The second save has to come before AddTextItem below, which changes "Words" and would make the
  // two files differ.
  opened.SaveToFile(folder.Sub("b.qv6"));
  EXPECT_EQ(testkit::ReadFile(folder.Sub("a.qv6")), testkit::ReadFile(folder.Sub("b.qv6")));
  words->GuiHelper_GetAllListItems(items);
  // The next id continues above the highest stored one. If numbering restarted after loading, a
  // new item could take the id of an old one and be mistaken for it wherever ids are used, as with
  // tags.
  EXPECT_EQ(words->AddTextItem("five"), items[3].itemId + 1);
}

namespace {

// Records as the first format versions wrote them: the element's id, name,
// notes and sort key, its own fields, then the randomisation settings.
QByteArray OldListRecord(qint32 kind, const std::vector<QString>& texts) {
  // The record stops after the randomisation settings. Nothing is written for sublists, the
  // followed list or duplicates, so the reader has to supply those itself.
  return Bytes([&](QDataStream& out) {
    out << qint32(7) << QString("Old list") << QString() << qint32(0) << kind << qint32(texts.size());
    // Ids start at 3 rather than 1, so three texts take 3, 4 and 5 and the next item added must
    // get 6.
    qint32 id = 3;
    for (const QString& text : texts) out << id++ << text << text << QString();
    out << false << qint32(-1);
  });
}

// Levels are bare strings here, without names or a type id. The reader has to pick the variable's
// type from the kind and convert each text to a value of that type.
QByteArray OldVariableRecord(qint32 kind, const std::vector<QString>& levels) {
  return Bytes([&](QDataStream& out) {
    out << qint32(4) << QString("Old variable") << QString() << qint32(0) << kind << qint32(levels.size());
    for (const QString& level : levels) out << level;
    out << false << qint32(-1);
  });
}

}  // namespace

// Lists and variables of older documents open with the new fields at their
// defaults; their texts become levels of the variable's type.
TEST(ListsDocument, OlderRecordsOpenWithDefaults) {
  QVStimList list(nullptr);
  ReadRecord(list, OldListRecord(330, {"cat", "dog", "cat"}));
  EXPECT_EQ(list.GetListItemType(), QVStimList::ListItemType_Text);
  EXPECT_TRUE(list.GetAllSublists().empty());
  EXPECT_EQ(list.GetSyncSenseiID(), 0u);
  std::vector<PublicDataSummaryForListItem> items;
  list.GuiHelper_GetAllListItems(items);
  ASSERT_EQ(items.size(), 3u);
  // The second "cat" is counted although the record holds no count, so reading has to work it out
  // from the texts.
  EXPECT_EQ(items[2].duplicateCount, 1);
  EXPECT_EQ(list.AddTextItem("new"), 6);

  struct Case {
    qint32 kind;
    std::vector<QString> levels;
    int typeId;
    const char* values;
  };
  // A text that cannot be converted still yields a level, with a zero value. "left" and "right"
  // both become 0,0, hence "0,0,0,0"; "red" becomes #ff0000 but "sky" becomes #000000; "500" stays
  // 500 and "soon" becomes 0.
  const Case cases[] = {{0, {"left", "right"}, 2003, "0,0,0,0"},
                        {1, {"red", "#00ff00", "sky"}, 2006, "#ff0000,#00ff00,#000000"},
                        {2, {"500", "soon"}, 2001, "500,0"}};
  for (const Case& c : cases) {
    QVTrialVariable variable(nullptr);
    ReadRecord(variable, OldVariableRecord(c.kind, c.levels));
    EXPECT_EQ(variable.GetVariable()->GetTypeId(), c.typeId);
    // The old record holds the name once, for the element, and the inner variable has to take it
    // over.
    EXPECT_EQ(variable.GetVariable()->GetName(), "Old variable");
    EXPECT_EQ(variable.GetValueAsText(true), c.values);
    EXPECT_EQ(variable.GetLevelNames().size(), c.levels.size());
    EXPECT_FALSE(variable.GetSaveToDataFlag());
  }
}

namespace {

// One way of damaging a record. The bytes are built by a function when the case runs, isList picks
// the class that reads them, and says is a piece of text the exception's message must contain.
struct DamagedRecord {
  const char* name;
  std::function<QByteArray()> record;
  bool isList;
  const char* says;
};

// A whole record of the list or variable of `Fill`, with its bytes from
// `offset` on replaced.
QByteArray Patched(const QByteArray& record, int offset, const QByteArray& bytes) {
  // Replaces as many bytes as it inserts, so the record keeps its length and every later field its
  // place; only the chosen value is damaged.
  QByteArray patched = record;
  patched.replace(offset, bytes.size(), bytes);
  return patched;
}

// Writes the element's own fields only, which is the layout ReadRecord expects.
QByteArray Record(const Minimal_QVElement& element) {
  return Bytes([&](QDataStream& out) { element.WriteFields(out); });
}

// The largest qint32, 2147483647, in the big-endian order QDataStream uses by default.
const QByteArray kHuge("\x7f\xff\xff\xff", 4);

}  // namespace

// Damaged counts and cut records are refused with the product's exception,
// never read into an allocation of the damaged size.
TEST(ListsDocument, DamagedRecordsAreRefused) {
  QVExperiment experiment;
  Fill(experiment);
  const QByteArray list = Record(*Named<QVStimList>(experiment, QVElementType_StimList, "Words"));
  const QByteArray variable = Record(*Named<QVTrialVariable>(experiment, QVElementType_TrialVariable, "Delay"));
  // Offsets: id, name ("Words", 4 + 10 bytes), notes (null, 4), sort key, kind.
  const int itemCountAt = 4 + 14 + 4 + 4 + 4;
  // id, name ("Delay", 14), notes, sort key, kind, level count.
  const int levelCountAt = 4 + 14 + 4 + 4 + 4;
  // The list's record ends with its sublists ("SubList 1" and "Most": name,
  // share, tag), the randomisation type and the followed list.
  const int sublistCountAt = list.size() - 4 - 4 - (22 + 8 + 4) - (12 + 8 + 4) - 4;
  // The variable's ends with its type, name, order, scope, flag, level count
  // and two unnamed levels.
  const int typeAt = variable.size() - 2 * 8 - 4 - 1 - 4 - 4 - 14 - 4;
  // Worked out, both leading counts sit at byte 30, as a five-letter name takes 4 + 10 bytes. The
  // sublist count starts 70 bytes before the end of the list's record and the type id 47 before
  // the end of the variable's. Cutting 3 bytes leaves 13 where two levels need 16, so the level
  // count is what gets refused. The bytes ff ff ff fe are -2, and 2c is 44.
  const std::vector<DamagedRecord> cases = {
      {"huge item count", [&] { return Patched(list, itemCountAt, kHuge); }, true, "damaged count"},
      {"negative item count", [&] { return Patched(list, itemCountAt, QByteArray("\xff\xff\xff\xfe", 4)); }, true, "damaged count"},
      {"list cut in its added fields", [&] { return list.left(list.size() - 6); }, true, "cut short"},
      {"huge sublist count", [&] { return Patched(list, sublistCountAt, kHuge); }, true, "damaged count"},
      {"huge level count", [&] { return Patched(variable, levelCountAt, kHuge); }, false, "damaged count"},
      {"variable cut short", [&] { return variable.left(variable.size() - 3); }, false, "damaged count"},
      {"unknown variable type", [&] { return Patched(variable, typeAt, QByteArray("\0\0\0\x2c", 4)); }, false, "unknown type 44"},
  };
  for (const DamagedRecord& c : cases) {
    const QByteArray bytes = c.record();
    // Only QVException is caught. An allocation failure caused by a damaged count would escape as
    // another exception and fail the test.
    try {
      if (c.isList) {
        QVStimList element(nullptr);
        ReadRecord(element, bytes);
      } else {
        QVTrialVariable element(nullptr);
        ReadRecord(element, bytes);
      }
      // Reached only if the reader accepted the damaged bytes. The failure does not end the test,
      // so the remaining cases still run.
      ADD_FAILURE() << c.name << " was read";
    } catch (const QuorvelSDK::QVException& refused) {
      EXPECT_NE(refused.GetMessage().find(c.says), wxString::npos) << c.name << ": " << refused.GetMessage();
    }
  }
}
