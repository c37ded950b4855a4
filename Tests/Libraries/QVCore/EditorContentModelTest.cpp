// What the editors' content needs of the model: metadata and parameters that
// survive a save, tags added to sets, and the element clipboard.
#include "ModelFixture.h"

#include "Kit/TempFolder.h"

#include "QVClipboard.h"
#include "QVStimList.h"
#include "QVTagSet.h"
#include "QVTrialVariable.h"

#include <gtest/gtest.h>

using namespace Quorvel;
using modeltest::Add;

// The file has to hold more than name and value pairs: "Lab" is stored twice, and both entries
// must come back in the order they were appended.
TEST(EditorContentModel, MetadataAndParametersSurviveSaveAndLoad) {
  testkit::TempFolder folder;
  const wxString path = wxString::FromUTF8(folder.Path() + "/meta.qv6");
  QVExperiment written;
  written.GetMetadata().SetValue("Author", "Ada");
  written.GetMetadata().Append("Lab", "North");
  written.GetMetadata().Append("Lab", "South");
  written.GetParameters().AddNewItem({"Score", ParameterType_Counter});
  written.GetParameters().AddNewItem({"Hard trials", ParameterType_TrialCollection});
  written.SaveToFile(path);

  QVExperiment read;
  read.LoadFromFile(path);
  const std::vector<QVMetadata::Entry> expected{{"Author", "Ada"}, {"Lab", "North"}, {"Lab", "South"}};
  EXPECT_EQ(read.GetMetadata().GetEntries(), expected);
  // Stops the test on a wrong count, because the next lines index the second parameter.
  ASSERT_EQ(read.GetParameters().ItemCount(), 2);
  EXPECT_EQ(read.GetParameters().ItemDataAtIndex(1).name, "Hard trials");
  EXPECT_EQ(read.GetParameters().ItemDataAtIndex(1).paramType, ParameterType_TrialCollection);
}

TEST(EditorContentModel, SetValueChangesTheFirstEntryOrAppends) {
  QVMetadata metadata;
  metadata.Append("P.I.", "one");
  metadata.Append("P.I.", "two");
  // With two "P.I." entries, SetValue rewrites only index 0, so index 1 still reads "two".
  // "Description" is absent and gets appended even though its value is empty, which makes three
  // entries.
  metadata.SetValue("P.I.", "changed");
  metadata.SetValue("Description", "");
  EXPECT_EQ(metadata.GetValue("P.I."), "changed");
  EXPECT_EQ(metadata.GetEntries().size(), 3u);
  EXPECT_EQ(metadata.GetEntries()[1].second, "two");
  EXPECT_TRUE(QVMetadata::IsPredefinedName("Contrubutors"));
  EXPECT_FALSE(QVMetadata::IsPredefinedName("Contributors"));
}

// A tag added to a set is an element of the experiment, named, of that set.
TEST(EditorContentModel, AddTagAppendsATagOfTheSet) {
  QVExperiment experiment;
  auto* set = Add<QVTagSet>(experiment, "Colour");
  // The second argument is the position within the set: -1 puts the tag at the end, 0 at the
  // front. Red goes in first and Blue then goes before it, so the set reads Blue, Red.
  QVTag* red = set->AddTag("Red", -1);
  QVTag* blue = set->AddTag("Blue", 0);
  ASSERT_TRUE(red && blue);
  EXPECT_EQ(experiment.FindElement(QVElementType_Tag, red->GetID()), red);
  EXPECT_EQ(red->GetParentIdFromTagId(), set->GetID());
  QVUsedElements& tags = set->GetCollectionOfUsedTags_deprecated();
  ASSERT_EQ(tags.GetCount(), 2);
  EXPECT_EQ(tags.GetElementAt(0), blue);
  EXPECT_EQ(tags.GetElementAt(1), red);
}

// Pasted copies get fresh ids; the clipboard keeps its copy, which outlives
// the experiment it came from.
TEST(EditorContentModel, ClipboardPastesFreshCopiesAndOutlivesItsSource) {
  // The clipboard is shared, so it is emptied before and after; contents left by other code would
  // change the counts checked below.
  QVClipboard& clipboard = QVClipboard::GetRef();
  clipboard.Clear();
  {
    // The inner scope destroys the source experiment before anything is pasted, so a clipboard
    // that held only a pointer to the variable would fail here.
    QVExperiment source;
    auto* variable = Add<QVTrialVariable>(source, "Where");
    variable->GetVariable()->AddLevel(new Halvorn::Var::LocationSingleLevel(0));
    variable->GetVariable()->AddLevel(new Halvorn::Var::LocationSingleLevel(1));
    ASSERT_TRUE(clipboard.TryToAdd(variable));
    // Once a trial variable is held, a stimulus list is turned down, and pasting stays enabled for
    // trial variables only.
    EXPECT_FALSE(clipboard.TryToAdd(Add<QVStimList>(source, "Words")));
  }
  EXPECT_TRUE(clipboard.IsPasteEnabledForType(QVElementType_TrialVariable));
  EXPECT_FALSE(clipboard.IsPasteEnabledForType(QVElementType_StimList));
  QVExperiment target;
  auto* existing = Add<QVTrialVariable>(target, "Where");
  std::vector<Minimal_QVElement*> pasted = clipboard.GetNewInstances(&target);
  ASSERT_EQ(pasted.size(), 1u);
  EXPECT_NE(pasted[0]->GetID(), existing->GetID());
  EXPECT_EQ(pasted[0]->GetOwnerExperiment(), &target);
  EXPECT_EQ(static_cast<QVTrialVariable*>(pasted[0])->GetVariable()->GetLevelCount(), 2);
  // The pasted copy names the target as its owner experiment but is in none of its lists, so the
  // caller frees it. The clipboard's own copy is unaffected and still counts as 1.
  delete pasted[0];
  EXPECT_EQ(clipboard.GetCount(), 1);
  clipboard.Clear();
}

TEST(EditorContentModel, OnlyKnownListKindsAreValid) {
  QVExperiment experiment;
  // Validity is not a range check: 301 lies between the valid kinds 300 and 311 and is still
  // refused.
  for (int kind : {300, 311, 320, 330, 340, 341, 1000}) EXPECT_TRUE(QVStimList(&experiment, kind).HasValidPluginID()) << kind;
  for (int kind : {0, -1, 301}) EXPECT_FALSE(QVStimList(&experiment, kind).HasValidPluginID()) << kind;
}
