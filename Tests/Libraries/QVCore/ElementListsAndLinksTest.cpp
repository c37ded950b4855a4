#include "ModelFixture.h"

#include "QVCompiledExperiment.h"
#include "QVDeletionMgr.h"
#include "QVException.h"
#include "QVResponse.h"
#include "QVTagSet.h"

#include <QDataStream>
#include <wx/datstrm.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

using namespace Quorvel;
using namespace modeltest;

namespace {

std::vector<wxString> Names(QVElementsList& list) {
  std::vector<wxString> names;
  for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.GetAt(i)->GetName());
  return names;
}

std::vector<int> Ids(QVUsedElements& links) {
  std::vector<int> ids;
  for (int i = 0; i < links.GetCount(); ++i) ids.push_back(links.GetIDAt(i));
  return ids;
}

struct ThreeTrials {
  QVExperiment experiment;
  QVTrial* a = Add<QVTrial>(experiment, "A");
  QVTrial* b = Add<QVTrial>(experiment, "B");
  QVTrial* c = Add<QVTrial>(experiment, "C");
  QVElementsList& list = *experiment.GetElementsOfType(QVElementType_Trial);
};

}  // namespace

// A swap exchanges two positions and keeps both findable by id; a swap the
// list cannot make is reported and leaves the list as it was.
TEST(ElementsList, ExchangeSwapsOrRefusesWithoutDamage) {
  ThreeTrials t;
  t.list.ExchangeElements(0, 2);
  EXPECT_EQ(Names(t.list), (std::vector<wxString>{"C", "B", "A"}));
  EXPECT_EQ(t.list.FindElementByID(t.a->GetID()), t.a);
  EXPECT_EQ(t.list.FindPositionOfID(t.a->GetID()), 2);
  t.list.ExchangeElementsByPointer(t.b, t.a);
  EXPECT_EQ(Names(t.list), (std::vector<wxString>{"C", "A", "B"}));

  testkit::LogRecorder log;
  t.list.ExchangeElements(1, 3);
  QVTrial outsider(&t.experiment);
  t.list.ExchangeElementsByPointer(t.a, &outsider);
  EXPECT_EQ(Names(t.list), (std::vector<wxString>{"C", "A", "B"}));
  ASSERT_EQ(log.records.size(), 2u);
  EXPECT_EQ(log.records[0].text, "Cannot swap the elements at position 1 and 3. Please report this to Halvorn Corp.");
  EXPECT_EQ(log.records[1].text, "Unable to swap the requested element pointers.");
  for (QVTrial* trial : {t.a, t.b, t.c}) EXPECT_EQ(t.list.FindElementByID(trial->GetID()), trial);
}

TEST(ElementsList, MakeUniqueNameCountsOnFromTheTrailingNumber) {
  QVExperiment experiment;
  for (const char* name : {"Trial 3", "Trial 4", "Block", "Item9"}) Add<QVTrial>(experiment, name);
  QVElementsList& list = *experiment.GetElementsOfType(QVElementType_Trial);
  const struct {
    const char* proposed;
    const char* alsoTaken;
    const char* expected;
  } cases[] = {
      {"Trial 3", "", "Trial 5"}, {"Block", "", "Block1"}, {"Block", "Block1", "Block2"},
      {"Fresh", "", "Fresh"},     {"Item9", "", "Item10"}, {"Free", "Free", "Free1"},
  };
  for (const auto& c : cases) EXPECT_EQ(list.MakeUniqueName(c.proposed, c.alsoTaken), c.expected) << c.proposed;
}

// Sorting is stable; positions become sort keys; deletion frees and removes.
TEST(ElementsList, SortIsStableAndDeletionRemoves) {
  ThreeTrials t;
  t.a->SetSortKey(2);
  t.b->SetSortKey(1);
  t.c->SetSortKey(1);
  auto& concrete = static_cast<QVElementsList_Concrete&>(t.list);
  concrete.SortBySortKey();
  EXPECT_EQ(Names(t.list), (std::vector<wxString>{"B", "C", "A"}));
  concrete.SetSortKeysFromPositions();
  EXPECT_EQ(t.a->GetSortKey(), 2);
  EXPECT_EQ(t.c->GetSortKey(), 1);
  concrete.DeleteElement(t.c);
  EXPECT_EQ(Names(t.list), (std::vector<wxString>{"B", "A"}));
}

namespace {

QByteArray WrittenQt(const QVUsedElements& links) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  links.WriteTo(out);
  return bytes;
}

}  // namespace

// Both stored forms give back the ids and extras in order, unresolved; the
// Qt form of n links is 9 + 8n bytes.
TEST(UsedElements, BothStoredFormsRoundTrip) {
  ThreeTrials t;
  QVBlock* block = Add<QVBlock>(t.experiment, "Block");
  QVUsedElements& trials = block->GetTrialsUsedByTheBlock();
  trials.AddElement(t.c, 7);
  trials.AddElement(t.a, 0);
  trials.AddElement(t.b, -1);
  const QByteArray qt = WrittenQt(trials);
  EXPECT_EQ(qt.size(), 9 + 8 * 3);

  QVUsedElements fromQt(&t.experiment, QVElementType_Trial);
  QDataStream in(qt);
  EXPECT_TRUE(fromQt.ReadFrom(in));

  wxMemoryOutputStream buffer;
  {
    wxDataOutputStream out(buffer);
    out.Write8(1);
    out.Write32(QVElementType_Trial);
    out.Write32(3);
    for (int i = 0; i < 3; ++i) {
      out.Write32(static_cast<wxUint32>(trials.GetIDAt(i)));
      out.Write32(static_cast<wxUint32>(trials.GetExtraAt(i)));
    }
  }
  wxMemoryInputStream source(buffer);
  wxDataInputStream wxIn(source);
  QVUsedElements fromWx(&t.experiment, QVElementType_Trial);
  EXPECT_TRUE(fromWx.ReadFrom(wxIn));

  for (QVUsedElements* read : {&fromQt, &fromWx}) {
    EXPECT_EQ(Ids(*read), Ids(trials));
    EXPECT_EQ(read->GetExtraAt(0), 7);
    EXPECT_EQ(read->GetExtraAt(2), -1);
    EXPECT_TRUE(read->IsUniqueIds());
    EXPECT_EQ(read->GetElementAt(1), t.a);  // resolved on demand
  }
}

// A count the bytes cannot hold, or a stream that ends early, is a
// QVException with a message and adds no link, in either stored form.
TEST(UsedElements, DamagedStoredFormsAreRefused) {
  QVExperiment experiment;
  const struct {
    const char* name;
    qint32 count;
    int linksWritten;
  } cases[] = {{"huge count", 0x7fffffff, 1}, {"one link missing", 3, 2}, {"negative count", -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray qt;
    {
      QDataStream out(&qt, QIODevice::WriteOnly);
      out << true << qint32(QVElementType_Trial) << c.count;
      for (int i = 0; i < c.linksWritten; ++i) out << qint32(i + 1) << qint32(0);
    }
    QVUsedElements links(&experiment, QVElementType_Trial);
    QDataStream in(qt);
    try {
      links.ReadFrom(in);
      ADD_FAILURE() << "read";
    } catch (const QuorvelSDK::QVException& refused) {
      EXPECT_FALSE(refused.GetMessage().empty());
    }
    EXPECT_EQ(links.GetCount(), 0);

    if (c.count < 0) continue;  // the older form's count is unsigned
    wxMemoryOutputStream buffer;
    {
      wxDataOutputStream out(buffer);
      out.Write8(1);
      out.Write32(QVElementType_Trial);
      out.Write32(static_cast<wxUint32>(c.count));
      for (int i = 0; i < c.linksWritten; ++i) {
        out.Write32(static_cast<wxUint32>(i + 1));
        out.Write32(0);
      }
    }
    wxMemoryInputStream source(buffer);
    wxDataInputStream wxIn(source);
    QVUsedElements older(&experiment, QVElementType_Trial);
    EXPECT_THROW(older.ReadFrom(wxIn), QuorvelSDK::QVException);
    EXPECT_EQ(older.GetCount(), 0);
  }
}

TEST(UsedElements, SortByExtraIsStable) {
  ThreeTrials t;
  QVTrial* d = Add<QVTrial>(t.experiment, "D");
  QVUsedElements links(&t.experiment, QVElementType_Trial);
  links.AddElement(t.a, 2);
  links.AddElement(t.b, 0);
  links.AddElement(t.c, 2);
  links.AddElement(d, 1);
  links.SortByExtra();
  EXPECT_EQ(Ids(links), (std::vector<int>{t.b->GetID(), d->GetID(), t.a->GetID(), t.c->GetID()}));
}

// Reordering follows the experiment's list of the links' own type, and a
// link whose element was deleted meanwhile is dropped, never dereferenced.
TEST(UsedElements, ReorderFollowsTheExperimentAndDropsStaleLinks) {
  ThreeTrials t;
  QVUsedElements links(&t.experiment, QVElementType_Trial);
  links.AddElement(t.c, 0);
  links.AddElement(t.a, 0);
  links.AddElement(t.b, 0);
  const int goneId = t.c->GetID();
  static_cast<QVElementsList_Concrete&>(t.list).DeleteElement(t.c);  // the first link's cache is now stale
  t.list.ExchangeElements(0, 1);                                      // B, A
  testkit::LogRecorder log;
  links.ReorderToMatchExperimentOrder();
  EXPECT_EQ(Ids(links), (std::vector<int>{t.b->GetID(), t.a->GetID()}));
  EXPECT_EQ(links.FindIndexOfID(goneId), -1);
  EXPECT_EQ(log.records.size(), 1u);

  t.a->SetChildNumForRandomization(1);
  t.b->SetChildNumForRandomization(5);
  links.SortByChildNumForRandomization();
  EXPECT_EQ(Ids(links), (std::vector<int>{t.a->GetID(), t.b->GetID()}));
}

// AssignFrom keeps only links that resolve, with their extras, and tags
// only while their set lives; AppendAllFrom ignores a list of another type.
TEST(UsedElements, AssignFromKeepsResolvableLinks) {
  QVExperiment experiment;
  QVTagSet* set = Add<QVTagSet>(experiment, "Set");
  QVTag* kept = Add<QVTag>(experiment, "Kept");
  set->AdoptTag(kept);
  QVTag* orphan = Add<QVTag>(experiment, "Orphan");
  QVTag* gone = Add<QVTag>(experiment, "Gone");
  set->AdoptTag(gone);
  QVEvent* event = Add<QVEvent>(experiment, "E");
  QVUsedElements& tags = event->GetTags();
  tags.AddElement(orphan, 0);
  tags.AddElement(kept, 3);
  tags.AddElement(gone, 0);
  static_cast<QVElementsList_Concrete*>(experiment.GetElementsOfType(QVElementType_Tag))->DeleteElement(gone);
  tags.AppendAllFrom(QVUsedElements(&experiment, QVElementType_Block));
  EXPECT_EQ(tags.GetCount(), 3);

  QVUsedElements copy(&experiment, QVElementType_Block);
  copy.AssignFrom(tags);
  EXPECT_EQ(copy.GetElementType(), QVElementType_Tag);
  EXPECT_EQ(Ids(copy), (std::vector<int>{kept->GetID()}));
  EXPECT_EQ(copy.GetExtraAt(0), 3);
}

// Deleting an element removes every link to it, from the experiment's
// elements and from the working copies that listen, and a tag set takes its
// tags along.
TEST(DeletionMgr, RemovesUsesEverywhereAndDeletesDependents) {
  QVExperiment experiment;
  QVTagSet* set = Add<QVTagSet>(experiment, "Set");
  QVTag* tag = Add<QVTag>(experiment, "Tag");
  set->AdoptTag(tag);
  QVTrial* trial = Add<QVTrial>(experiment, "T");
  trial->GetTags().AddElement(tag, 0);
  QVTrial copy(*trial, nullptr);
  copy.EnableNotificationsIfAnyDeletionsHappenInSubdialogs(true);
  QVTrial quietCopy(*trial, nullptr);
  const int tagId = tag->GetID();

  QVDeletionMgr(nullptr, &experiment, set).HandleDeletion(QVDeletionMgr::RemovalType_Element, false, true);
  EXPECT_TRUE(experiment.GetElementsOfType(QVElementType_TagSet)->IsEmpty());
  EXPECT_TRUE(experiment.GetElementsOfType(QVElementType_Tag)->IsEmpty());
  EXPECT_EQ(trial->GetTags().GetCount(), 0);
  EXPECT_EQ(copy.GetTags().GetCount(), 0);
  EXPECT_EQ(quietCopy.GetTags().FindIndexOfID(tagId), 0);  // not listening: untouched
  EXPECT_TRUE(experiment.IsModified());
}

// Removing a tag set's uses without deleting it keeps the set and its tags.
TEST(DeletionMgr, RemovingUsesOnlyKeepsTheSet) {
  QVExperiment experiment;
  QVTagSet* set = Add<QVTagSet>(experiment, "Set");
  QVTag* tag = Add<QVTag>(experiment, "Tag");
  set->AdoptTag(tag);
  QVEvent* event = Add<QVEvent>(experiment, "E");
  event->GetTags().AddElement(tag, 0);
  QVTagSet setCopy(*set, nullptr);
  setCopy.EnableNotificationsIfAnyDeletionsHappenInSubdialogs(true);
  EXPECT_TRUE(QVDeletionMgr(nullptr, &experiment, set).HandleDeletion(QVDeletionMgr::RemovalType_Element, false, false));
  EXPECT_EQ(event->GetTags().GetCount(), 0);
  EXPECT_EQ(set->GetNumberOfUsedTags(), 1);
  EXPECT_EQ(setCopy.GetNumberOfUsedTags(), 1);
  EXPECT_EQ(experiment.GetElementsOfType(QVElementType_Tag)->GetCount(), 1);
}

// A group that runs all blocks runs every block in the experiment's order.
TEST(Builder, RunAllBlocksTakesEveryBlockInOrder) {
  QVExperiment experiment;
  Add<QVBlock>(experiment, "B1");
  Add<QVBlock>(experiment, "B2");
  QVParticipantGroup* group = Add<QVParticipantGroup>(experiment, "G");
  group->m_RunAllBlocks = true;
  QVCompiledExperiment compiled{QVCompiledExperiment::IntensiveWorkSwitch()};
  experiment.InstructCompiledExperimentBuilderToBuild(compiled, false);
  ASSERT_EQ(compiled.GetGroups().at(0).blocks.size(), 2u);
  EXPECT_EQ(compiled.GetGroups()[0].blocks[1].name, "B2");
}
