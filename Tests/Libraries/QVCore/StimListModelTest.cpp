// Stimulus lists: reconciliation with typed text, item tags, sublists, files
// of a folder and their loadability, duplicates and checkpoints.
#include "Kit/TempFolder.h"
#include "ModelFixture.h"
#include "QVDeletionMgr.h"
#include "QVProgressReport.h"
#include "QVStimList.h"
#include "QVTagSet.h"

#include "QVException.h"

#include <gtest/gtest.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <filesystem>
#include <set>

using namespace Quorvel;
using modeltest::Add;

namespace {

std::vector<PublicDataSummaryForListItem> Items(const QVStimList& list) {
  std::vector<PublicDataSummaryForListItem> items;
  list.GuiHelper_GetAllListItems(items);
  return items;
}

std::vector<wxString> Texts(const QVStimList& list) {
  std::vector<wxString> texts;
  for (const PublicDataSummaryForListItem& item : Items(list)) texts.push_back(item.text);
  return texts;
}

// As the text pages hand their text over: one token per line, empty tokens kept.
void Reconcile(QVStimList& list, const wxString& text) {
  wxStringTokenizer tokens(text, "\n", wxTOKEN_RET_EMPTY);
  list.ReconcileItemsAgainstTokenSequence(tokens);
}

wxString TagNames(QVStimList& list, int itemId) {
  QVUsedElements tags = list.GetTagsForStimListItem_WhileRemovingOrphansAndDuplicates(itemId);
  wxString names;
  for (int i = 0; i < tags.GetCount(); ++i)
    names += (names.empty() ? "" : ",") + static_cast<QVTag*>(tags.GetElementAt(i))->GetLongName_PrependsTagSetNameToTag();
  return names;
}

// An experiment with the tag sets "Colour" (Red, Blue) and "Size" (Big), and
// a text list of the items a, b, c, d.
struct TaggedList {
  TaggedList() {
    colour = Add<QVTagSet>(experiment, "Colour");
    colour->SetContext(QVTagSet::TagsetContext_EventOrListItem);
    red = colour->AddTag("Red", -1);
    blue = colour->AddTag("Blue", -1);
    QVTagSet* size = Add<QVTagSet>(experiment, "Size");
    size->SetContext(QVTagSet::TagsetContext_EventOrListItem);
    big = size->AddTag("Big", -1);
    list = new QVStimList(&experiment, 330);
    list->SetName("Words");
    experiment.GetElementsOfType(QVElementType_StimList)->InsertElement(list, -1);
    Reconcile(*list, "a\nb\nc\nd");
  }
  int IdAt(int position) { return Items(*list)[position].itemId; }

  QVExperiment experiment;
  QVTagSet* colour;
  QVTag* red;
  QVTag* blue;
  QVTag* big;
  QVStimList* list;
};

struct ListWithTags : TaggedList, testing::Test {};

}  // namespace

// Each edit of the text keeps the tags of the items that survive it: the
// unchanged ones, the moved ones and the one edited in place.
TEST_F(ListWithTags, ReconciliationKeepsTheTagsOfSurvivingItems) {
  struct Case {
    const char* text;
    std::vector<wxString> texts;
    std::vector<wxString> tags;  // of each resulting item
  };
  const Case cases[] = {
      {"a\nb\nc\nd", {"a", "b", "c", "d"}, {"Colour: Red", "", "Size: Big", ""}},
      {"a\nbee\nc\nd", {"a", "bee", "c", "d"}, {"Colour: Red", "", "Size: Big", ""}},
      {"x\na\nb\nc\nd", {"x", "a", "b", "c", "d"}, {"", "Colour: Red", "", "Size: Big", ""}},
      {"a\nc\nd", {"a", "c", "d"}, {"Colour: Red", "Size: Big", ""}},
      {"c\nb\na\nd", {"c", "b", "a", "d"}, {"Size: Big", "", "Colour: Red", ""}},
      {"A\nb\nc\nd", {"A", "b", "c", "d"}, {"Colour: Red", "", "Size: Big", ""}},
      {"a\n\nc\nd", {"a", "", "c", "d"}, {"Colour: Red", "", "Size: Big", ""}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    TaggedList fresh;
    ASSERT_TRUE(fresh.list->TagListItemWithThisTag(fresh.IdAt(0), fresh.red));
    ASSERT_TRUE(fresh.list->TagListItemWithThisTag(fresh.IdAt(2), fresh.big));
    const int firstId = fresh.IdAt(0);
    Reconcile(*fresh.list, c.text);
    EXPECT_EQ(Texts(*fresh.list), c.texts) << c.text;
    std::vector<wxString> tags;
    for (const PublicDataSummaryForListItem& item : Items(*fresh.list)) tags.push_back(TagNames(*fresh.list, item.itemId));
    EXPECT_EQ(tags, c.tags) << c.text;
    for (const PublicDataSummaryForListItem& item : Items(*fresh.list))
      if (TagNames(*fresh.list, item.itemId) == "Colour: Red") {
        EXPECT_EQ(item.itemId, firstId) << c.text;
      }
  }
}

// Items of the same text keep their order through an edit: the first of
// them stays the first, whatever moved around them.
TEST_F(ListWithTags, RepeatedTextsKeepTheirItemsInOrder) {
  Reconcile(*list, "a\nsame\nsame\nsame\nd");
  const int first = IdAt(1), second = IdAt(2), third = IdAt(3);
  ASSERT_TRUE(list->TagListItemWithThisTag(first, red));
  ASSERT_TRUE(list->TagListItemWithThisTag(third, big));
  Reconcile(*list, "x\nsame\ny\nsame\nsame\nz");
  EXPECT_EQ(Texts(*list), (std::vector<wxString>{"x", "same", "y", "same", "same", "z"}));
  EXPECT_EQ(IdAt(1), first);
  EXPECT_EQ(IdAt(3), second);
  EXPECT_EQ(IdAt(4), third);
  EXPECT_EQ(TagNames(*list, IdAt(1)), "Colour: Red");
  EXPECT_EQ(TagNames(*list, IdAt(4)), "Size: Big");
  const std::vector<PublicDataSummaryForListItem> items = Items(*list);
  EXPECT_EQ(items[1].duplicateCount, 2);
  EXPECT_EQ(items[0].duplicateCount, 0);
}

// The tags page names the row's position with the item: the item there is
// used at once, and a position that no longer holds it still finds it.
TEST_F(ListWithTags, TagsByItemAndPosition) {
  const int b = IdAt(1);
  EXPECT_TRUE(list->TagListItemWithThisTag(b, red, 1));
  EXPECT_TRUE(list->TagListItemWithThisTag(b, big, 3));
  EXPECT_EQ(list->GetTagsForStimListItem_WhileRemovingOrphansAndDuplicates(b, 0).GetCount(), 2);
  EXPECT_EQ(list->GetTagsForStimListItem_WhileRemovingOrphansAndDuplicates(b, 99).GetCount(), 2);
  EXPECT_EQ(TagNames(*list, b), "Colour: Red,Size: Big");
  EXPECT_EQ(TagNames(*list, IdAt(3)), "");
  EXPECT_FALSE(list->TagListItemWithThisTag(999, red, 1));
  EXPECT_EQ(TagNames(*list, IdAt(1)), "Colour: Red,Size: Big");
}

// New items never take the id of an item that is gone (correct responses
// and data refer to items by id).
TEST_F(ListWithTags, NewItemsTakeIdsNeverUsedBefore) {
  const int lastId = IdAt(3);
  Reconcile(*list, "a");
  Reconcile(*list, "a\nnew");
  EXPECT_GT(IdAt(1), lastId);
  QVStimList copy(*list, nullptr);
  EXPECT_GT(copy.AddTextItem("more"), IdAt(1));
}

// A tag replaces the item's tag of the same set and joins those of other
// sets; tags whose set is gone, and repeats, are dropped when read.
TEST_F(ListWithTags, TagsOfItems) {
  EXPECT_TRUE(list->TagListItemWithThisTag(IdAt(0), red));
  EXPECT_TRUE(list->TagListItemWithThisTag(IdAt(0), big));
  EXPECT_TRUE(list->TagListItemWithThisTag(IdAt(0), blue));
  EXPECT_EQ(TagNames(*list, IdAt(0)), "Size: Big,Colour: Blue");
  EXPECT_FALSE(list->TagListItemWithThisTag(999, red));
  EXPECT_FALSE(list->TagListItemWithThisTag(IdAt(0), colour));
  EXPECT_EQ(list->GetTagsForStimListItem_WhileRemovingOrphansAndDuplicates(999).GetCount(), 0);

  // A tag of no set is an orphan.
  QVTag* loose = Add<QVTag>(experiment, "Loose");
  EXPECT_TRUE(list->TagListItemWithThisTag(IdAt(1), loose));
  EXPECT_EQ(TagNames(*list, IdAt(1)), "");
  EXPECT_TRUE(colour->IsUsing(*red, nullptr));
  bool isTag = false;
  EXPECT_FALSE(colour->IsUsing(*big, &isTag));
  EXPECT_TRUE(isTag);
  EXPECT_FALSE(colour->IsUsing(*list, &isTag));
  EXPECT_FALSE(isTag);
}

// Deleting a tag, or a tag set with its tags, removes them from the items
// and the sublists that carry them, in the experiment and in working copies.
TEST_F(ListWithTags, DeletingATagRemovesItsUses) {
  list->TagListItemWithThisTag(IdAt(0), red);
  list->TagListItemWithThisTag(IdAt(0), big);
  list->CreateSublist("Half", 0.5);
  GuiInfoForSublist info = list->GetAllSublists()[0];
  info.tagId = static_cast<std::uint32_t>(red->GetID());
  list->SetSublistInfoForIndex(0, "Half", info);
  QVStimList copy(*list, nullptr);
  copy.EnableNotificationsIfAnyDeletionsHappenInSubdialogs(true);
  EXPECT_TRUE(list->IsUsing(red));

  // Stand-ins with the ids of the deleted tags: no link to them is left.
  QVTag redId(nullptr), bigId(nullptr);
  redId.SetID(red->GetID());
  bigId.SetID(big->GetID());
  EXPECT_TRUE(QVDeletionMgr(nullptr, &experiment, colour).HandleDeletion(QVDeletionMgr::RemovalType_Element, false, true));
  for (QVStimList* each : {list, &copy}) {
    EXPECT_FALSE(each->IsUsing(&redId));
    EXPECT_TRUE(each->IsUsing(big));
    EXPECT_EQ(each->GetAllSublists()[0].tagId, 0u);
    EXPECT_EQ(TagNames(*each, IdAt(0)), "Size: Big");
  }
  EXPECT_TRUE(QVDeletionMgr(nullptr, &experiment, big).HandleDeletion(QVDeletionMgr::RemovalType_Element, false, true));
  EXPECT_FALSE(list->IsUsing(&bigId));
  EXPECT_FALSE(copy.IsUsing(&bigId));
  copy.EnableNotificationsIfAnyDeletionsHappenInSubdialogs(false);
}

namespace {

// The sublist page's equal share: the percentage rounded to two decimals.
double EqualShare(int sublists) {
  double percent = 0;
  wxString::Format("%.2f", 100.0 / sublists).ToCDouble(&percent);
  return percent / 100;
}

}  // namespace

// Item counts follow from the shares, each rounded to the nearest item; the
// sizes are judged by the shares, allowing each one its rounding.
TEST(StimListSublists, CountsFromShares) {
  struct Case {
    int items;
    std::vector<double> shares;
    std::vector<unsigned> counts;
    bool sizesOk;
  };
  const Case cases[] = {
      {10, {EqualShare(2), EqualShare(2)}, {5, 5}, true},
      {10, std::vector<double>(3, EqualShare(3)), {3, 3, 3}, true},
      {12, std::vector<double>(6, EqualShare(6)), {2, 2, 2, 2, 2, 2}, true},
      {14, std::vector<double>(7, EqualShare(7)), {2, 2, 2, 2, 2, 2, 2}, true},
      {10, std::vector<double>(6, EqualShare(6)), {2, 2, 2, 2, 2, 2}, true},
      {16, std::vector<double>(8, EqualShare(8)), {2, 2, 2, 2, 2, 2, 2, 2}, true},
      {10, std::vector<double>(9, EqualShare(9)), {1, 1, 1, 1, 1, 1, 1, 1, 1}, true},
      {10, {0.6, 0.5}, {6, 5}, false},
      {10, {0.5, 0.5002}, {5, 5}, false},
      {0, {0.5, 0.5}, {0, 0}, true},
  };
  for (const Case& c : cases) {
    QVExperiment experiment;
    QVStimList list(&experiment, 330);
    for (int i = 0; i < c.items; ++i) list.AddTextItem(wxString::Format("%d", i));
    for (std::size_t i = 0; i < c.shares.size(); ++i) list.CreateSublist(wxString::Format("SubList %d", int(i) + 1), c.shares[i]);
    std::vector<unsigned> counts;
    unsigned sum = 0;
    for (const GuiInfoForSublist& sublist : list.GetAllSublists()) {
      counts.push_back(sublist.itemCount);
      sum += sublist.itemCount;
    }
    EXPECT_EQ(counts, c.counts) << c.items << " items, " << c.shares.size() << " sublists";
    EXPECT_EQ(list.SublistSizesAreOk_FinalCountWins(), c.sizesOk) << c.items << " items, " << c.shares.size();
    EXPECT_EQ(list.NumOfListItemsUsedBySublists(), sum);
    // Each item is in at most one sublist, and no sublist holds more than its count.
    std::vector<unsigned> members(counts.size(), 0);
    for (const PublicDataSummaryForListItem& item : Items(list)) {
      const int sublist = list.GetSublistIndexOfItem(item.itemId);
      if (sublist >= 0) ++members[static_cast<std::size_t>(sublist)];
    }
    for (std::size_t i = 0; i < counts.size(); ++i) EXPECT_LE(members[i], counts[i]);
  }
}

// Items keep their sublist through an edit of the text.
TEST_F(ListWithTags, ReconciliationKeepsSublistMembership) {
  list->CreateSublist("First", 0.5);
  list->CreateSublist("Second", 0.5);
  EXPECT_EQ(list->GetSublistIndexOfItem(IdAt(0)), 0);
  EXPECT_EQ(list->GetSublistIndexOfItem(IdAt(3)), 1);
  const int a = IdAt(0), d = IdAt(3);
  Reconcile(*list, "d\nb\nc\na");
  EXPECT_EQ(list->GetSublistIndexOfItem(a), 0);
  EXPECT_EQ(list->GetSublistIndexOfItem(d), 1);
  EXPECT_EQ(IdAt(0), d);
}

namespace {

// What an item carries through edits of the text, as one line per item.
std::vector<std::string> ItemStates(QVStimList& list) {
  std::vector<std::string> states;
  for (const PublicDataSummaryForListItem& item : Items(list))
    states.push_back(wxString::Format("%s #%d [%s] in %d", item.text, item.itemId, TagNames(list, item.itemId),
                                      list.GetSublistIndexOfItem(item.itemId))
                         .utf8_string());
  return states;
}

}  // namespace

// A text reached in several steps, with the list reconciled after each (the
// editor does so whenever the typing pauses), leaves every item as the same
// text reached in one step does: a line cut and pasted elsewhere keeps its
// id, its tags and its sublist, and so does every other line.
TEST(StimListReconciliation, StepsOnTheWayChangeNothingOfTheOutcome) {
  struct Case {
    const char* what;
    std::vector<const char*> steps;  // the last is the text reached
  };
  const char* const five = "a\nb\nc\nd\ne";
  const Case cases[] = {
      {"a line cut, then pasted at the top", {"a\nb\nc\ne", "d\na\nb\nc\ne"}},
      {"a line cut, another typed, then the cut one pasted",
       {"a\nb\nc\ne", "a\nb\nc\ne\nnew", "a\nb\nd\nc\ne\nnew"}},
      {"everything cut, then pasted back in reverse", {"", "e\nd\nc\nb\na"}},
      {"a line cut while another is edited, then pasted", {"a\nc\nD\ne", "b\na\nc\nD\ne"}},
      {"a line moved twice", {"a\nb\nc\ne", "d\na\nb\nc\ne", "a\nb\nc\ne", "a\nb\nc\ne\nd"}},
      {"two lines swapped by way of a third place", {"a\nc\nd\ne", "a\nc\nd\ne\nb", "a\nd\ne\nb", "a\nd\nc\ne\nb"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::vector<std::string>> outcomes;
    for (const bool stepByStep : {false, true}) {
      TaggedList fresh;
      Reconcile(*fresh.list, five);
      // Five items in two halves make sublists of 3 and 2 items; four would
      // make them 2 and 2, so that one item has to leave the first for a while.
      fresh.list->CreateSublist("First", 0.5);
      fresh.list->CreateSublist("Second", 0.5);
      ASSERT_TRUE(fresh.list->TagListItemWithThisTag(fresh.IdAt(1), fresh.red));
      ASSERT_TRUE(fresh.list->TagListItemWithThisTag(fresh.IdAt(3), fresh.big));
      for (std::size_t step = stepByStep ? 0 : c.steps.size() - 1; step < c.steps.size(); ++step)
        Reconcile(*fresh.list, c.steps[step]);
      outcomes.push_back(ItemStates(*fresh.list));
    }
    EXPECT_EQ(outcomes[1], outcomes[0]);
  }
  // What the first case comes to: every item as it was, d at the top.
  TaggedList moved;
  Reconcile(*moved.list, five);
  moved.list->CreateSublist("First", 0.5);
  moved.list->CreateSublist("Second", 0.5);
  moved.list->TagListItemWithThisTag(moved.IdAt(3), moved.big);
  std::vector<std::string> before = ItemStates(*moved.list);
  Reconcile(*moved.list, "a\nb\nc\ne");
  Reconcile(*moved.list, "d\na\nb\nc\ne");
  std::rotate(before.begin(), before.begin() + 3, before.begin() + 4);
  EXPECT_EQ(ItemStates(*moved.list), before);
  EXPECT_EQ(before[0].substr(0, 1), "d");
}

// Items dropped by edits are taken back only until the edits are settled, and
// never twice: a checkpoint restored brings them back into the list, not
// aside as well. A tag deleted meanwhile does not come back with them.
TEST_F(ListWithTags, DroppedItemsComeBackOnceAndUntilSettled) {
  const int b = IdAt(1), c = IdAt(2);
  ASSERT_TRUE(list->TagListItemWithThisTag(b, blue));
  boost::shared_ptr<QVStimList::OpaqueSafeCopyAllItems> checkpoint = list->GetOpaqueCheckpointForPossibleLaterRestoration();
  Reconcile(*list, "a\nd");
  list->RestoreListContentToPriorCheckpoint(*checkpoint);
  Reconcile(*list, "a\nc\nd");
  Reconcile(*list, "b\nb\na\nc\nd");
  std::set<int> ids;
  for (const PublicDataSummaryForListItem& item : Items(*list)) ids.insert(item.itemId);
  EXPECT_EQ(ids.size(), 5u);
  EXPECT_EQ(IdAt(0), b);

  Reconcile(*list, "a\nd");
  QVTag blueId(nullptr);
  blueId.SetID(blue->GetID());
  list->RemoveUsesOf(blue);
  Reconcile(*list, "a\nb\nd");
  EXPECT_EQ(IdAt(1), b);
  EXPECT_FALSE(list->IsUsing(&blueId));

  Reconcile(*list, "a\nd");
  list->SettleItemEdits();
  Reconcile(*list, "a\nb\nc\nd");
  EXPECT_NE(IdAt(1), b);
  EXPECT_NE(IdAt(2), c);

  // A new division of the list leaves no dropped item in a sublist of the
  // old one: it comes back as an item in none.
  TaggedList divided;
  divided.list->CreateSublist("Half", 0.5);
  divided.list->CreateSublist("Other half", 0.5);
  const int a = divided.IdAt(0);
  ASSERT_EQ(divided.list->GetSublistIndexOfItem(a), 0);
  Reconcile(*divided.list, "b\nc\nd");
  ASSERT_TRUE(divided.list->RemoveAllSublists());
  divided.list->CreateSublist("Quarter", 0.25);
  divided.list->CreateSublist("Rest", 0.75);
  Reconcile(*divided.list, "a\nb\nc\nd");
  EXPECT_EQ(divided.IdAt(0), a);
  EXPECT_EQ(divided.list->GetSublistIndexOfItem(a), 1);
  EXPECT_EQ(divided.list->GetSublistIndexOfItem(divided.IdAt(1)), 0);
}

// A list follows another only when that one has sublists, follows none and
// holds as many items; it then takes its shares and membership.
TEST(StimListSublists, SynchronisationWithAnotherList) {
  QVExperiment experiment;
  auto make = [&](const char* name, int items) {
    QVStimList* list = Add<QVStimList>(experiment, name);
    list->SetFilePlugInID(330);
    for (int i = 0; i < items; ++i) list->AddTextItem(wxString::Format("%s%d", name, i));
    return list;
  };
  QVStimList* sensei = make("Sensei", 4);
  sensei->CreateSublist("One", 0.25);
  sensei->CreateSublist("Three", 0.75);
  QVStimList* plain = make("Plain", 4);
  QVStimList* shorter = make("Shorter", 3);
  QVStimList* follower = make("Follower", 4);

  EXPECT_FALSE(follower->SyncSublistsToGivenStimList(plain));
  EXPECT_FALSE(follower->SyncSublistsToGivenStimList(follower));
  EXPECT_FALSE(shorter->SyncSublistsToGivenStimList(sensei));
  ASSERT_TRUE(follower->SyncSublistsToGivenStimList(sensei));
  EXPECT_EQ(follower->GetSyncSenseiID(), static_cast<unsigned>(sensei->GetID()));
  ASSERT_EQ(follower->GetAllSublists().size(), 2u);
  EXPECT_EQ(follower->GetAllSublists()[1].Name(), "Three");
  EXPECT_EQ(follower->GetAllSublists()[1].itemCount, 3u);
  EXPECT_FALSE(follower->RemoveAllSublists());
  EXPECT_FALSE(plain->SyncSublistsToGivenStimList(follower));

  // The sensei's commit reaches its followers.
  QVStimList edited(*sensei, nullptr);
  GuiInfoForSublist info = edited.GetAllSublists()[0];
  info.share = 0.5;
  edited.SetSublistInfoForIndex(0, "One", info);
  sensei->UpdateStateToReflectTheseNewEditsFromTheEditorWindow(&edited);
  EXPECT_EQ(follower->GetAllSublists()[0].itemCount, 2u);

  // A sensei that loses its sublists is no longer followed.
  ASSERT_TRUE(sensei->RemoveAllSublists());
  follower->ClearSublistLinksAndResyncIfNeeded();
  EXPECT_EQ(follower->GetSyncSenseiID(), 0u);
  EXPECT_EQ(follower->GetAllSublists().size(), 2u);
  EXPECT_TRUE(follower->SyncSublistsToGivenStimList(nullptr));
}

// The files of a folder come in one fixed order: a folder's own files by
// name (byte-wise), then its subfolders by name, depth first; only the
// kinds of file the list takes, no hidden entries, no linked folders.
TEST(FileStimlistItem, FilesOfAFolderInFixedOrder) {
  testkit::TempFolder folder;
  for (const char* file : {"b.png", "B.jpg", "a.PNG", "notes.txt", ".hidden.png", "sub2/x.gif", "sub1/z.png",
                           "sub1/deeper/y.bmp", ".cache/w.png", "sounds/s.wav"}) {
    testkit::MakeFolders(std::filesystem::path(folder.Sub(file)).parent_path().string());
    testkit::WriteFile(folder.Sub(file), "x");
  }
  std::filesystem::create_directory_symlink(folder.Path(), folder.Sub("sub1/loop"));
  const wxArrayString pictures = FileStimlistItem::GetFileNamesTraversingDirectory(folder.Path(), 300);
  std::vector<std::string> found;
  for (const wxString& path : pictures) found.push_back(path.utf8_string().substr(folder.Path().size() + 1));
  EXPECT_EQ(found, (std::vector<std::string>{"B.jpg", "a.PNG", "b.png", "sub1/z.png", "sub1/deeper/y.bmp", "sub2/x.gif"}));
  EXPECT_EQ(FileStimlistItem::GetFileNamesTraversingDirectory(folder.Path(), 311).size(), 1u);
  EXPECT_TRUE(FileStimlistItem::GetFileNamesTraversingDirectory(folder.Path(), 330).empty());
  EXPECT_TRUE(FileStimlistItem::GetFileNamesTraversingDirectory(folder.Sub("missing"), 300).empty());
}

// A file that cannot be read as what the list presents is flagged.
TEST(FileStimlistItem, LoadabilityCheckFlagsAnUnreadableFile) {
  testkit::TempFolder folder;
  testkit::WriteFile(folder.Sub("good.png"), std::string("\x89PNG\r\n\x1a\n....", 12));
  testkit::WriteFile(folder.Sub("good.jpg"), "\xFF\xD8\xFF\xE0....");
  testkit::WriteFile(folder.Sub("fake.png"), "not a picture");
  testkit::WriteFile(folder.Sub("empty.png"), "");
  testkit::WriteFile(folder.Sub("sound.wav"), "RIFF....WAVE");
  testkit::MakeFolders(folder.Sub("folder.png"));
  const wxString good = folder.Sub("good.png");
  struct Case {
    std::string path;
    int kind;
    bool problem;
  };
  const Case cases[] = {
      {"good.jpg", 300, false}, {"fake.png", 300, true},   {"empty.png", 300, true}, {"missing.png", 300, true},
      {"folder.png", 300, true}, {"sound.wav", 300, true}, {"sound.wav", 311, false}, {"good.png", 311, true},
  };
  for (const Case& c : cases) {
    // Beside a good picture, for picture lists: one bad file is enough.
    wxArrayString paths;
    if (c.kind == 300) paths.Add(good);
    paths.Add(wxString::FromUTF8(folder.Sub(c.path)));
    EXPECT_EQ(FileStimlistItem::DetectedLoadabilityProblemInListOfFiles(paths, c.kind), c.problem) << c.path;
  }
}

namespace {

struct RecordedProgress : Interface_ProgressReport {
  void SetRange(int value) override { range = value; }
  void UpdateValue(int value) override { last = value; ++updates; }
  int range = 0, last = 0, updates = 0;
};

}  // namespace

// Files already in the list are found before they are added again; the
// duplicate counts follow the files, with progress over every item.
TEST(StimListFiles, DuplicatesAndProgress) {
  QVExperiment experiment;
  QVStimList list(&experiment, 300);
  list.AddFileItem("/stimuli/a.png");
  list.AddFileItem("/stimuli/b.png");
  wxArrayString adding;
  for (const char* path : {"/stimuli/c.png", "/stimuli/./a.png", "/stimuli/b.png"}) adding.Add(path);
  EXPECT_EQ(list.WhichIndicesInTheGivenArrayDuplicateCurrentListContent(adding), (std::set<std::size_t>{1, 2}));
  for (const wxString& path : adding) list.AddFileItem(path);
  RecordedProgress progress;
  list.RecalculateDuplicationCountsOnEachItem(&progress);
  std::vector<std::int64_t> counts;
  for (const PublicDataSummaryForListItem& item : Items(list)) counts.push_back(item.duplicateCount);
  EXPECT_EQ(counts, (std::vector<std::int64_t>{1, 1, 0, 1, 1}));
  EXPECT_EQ(progress.last, progress.range);
  EXPECT_GE(progress.updates, 5);
  const PublicDataSummaryForListItem first = Items(list)[0];
  EXPECT_EQ(first.label, "a.png");
  EXPECT_EQ(first.folder, "/stimuli");
  EXPECT_EQ(first.filePath, "/stimuli/a.png");
  EXPECT_TRUE(list.SwapItems(0, 2));
  EXPECT_FALSE(list.SwapItems(0, 5));
  EXPECT_EQ(Items(list)[0].label, "c.png");
  EXPECT_TRUE(list.RemoveAndDestroyItemAtPosition(4));
  EXPECT_FALSE(list.RemoveAndDestroyItemAtPosition(4));
  list.RecalculateDuplicationCountsOnEachItem(nullptr);
  EXPECT_EQ(Items(list)[1].duplicateCount, 0);
}

// A checkpoint brings every item back as it was, tags and texts included.
TEST_F(ListWithTags, CheckpointRestoresEveryItem) {
  list->TagListItemWithThisTag(IdAt(1), blue);
  const std::vector<wxString> before = Texts(*list);
  const int b = IdAt(1);
  boost::shared_ptr<QVStimList::OpaqueSafeCopyAllItems> checkpoint = list->GetOpaqueCheckpointForPossibleLaterRestoration();
  Reconcile(*list, "q\nr");
  list->ChangeTextItemAtPosition(0, "0");
  list->RestoreListContentToPriorCheckpoint(*checkpoint);
  EXPECT_EQ(Texts(*list), before);
  EXPECT_EQ(TagNames(*list, b), "Colour: Blue");
}

// A new list of text gets text items; other types are refused.
TEST(StimListKinds, NewListsAndValidKinds) {
  QVExperiment experiment;
  QVStimList list(&experiment);
  list.AddFileItem("/x.png");
  list.CreateNewListInternally(QVStimList::ListItemType_Text);
  list.SetFilePlugInID(341);
  EXPECT_EQ(list.GetCountOfValues(), 0);
  EXPECT_EQ(list.GetListItemType(), QVStimList::ListItemType_Text);
  EXPECT_TRUE(list.HasValidPluginID());
  EXPECT_THROW(list.CreateNewListInternally(7), QuorvelSDK::QVException);
  list.SetFilePlugInID(999);
  EXPECT_FALSE(list.HasValidPluginID());
}
