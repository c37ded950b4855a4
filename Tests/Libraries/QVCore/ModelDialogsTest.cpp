// The model's own questions and messages, answered through the modal hook.
#include "ModelFixture.h"

#include "Kit/GuiTestSupport.h"
#include "QVDeletionMgr.h"

#include <wx/msgdlg.h>

#include <gtest/gtest.h>

using namespace Quorvel;
using namespace modeltest;

// The name check refuses an empty name and one another element of the type
// carries (not the element itself, not one of another type), each with a
// message; a free name passes silently.
TEST(NameCheck, RefusesEmptyAndDuplicateNamesWithAMessage) {
  QVExperiment experiment;
  QVBlock* first = Add<QVBlock>(experiment, "Practice");
  Add<QVTrial>(experiment, "Main");
  const struct {
    const char* name;
    const Minimal_QVElement* element;
    bool accepted;
  } cases[] = {
      {"Practice", nullptr, false}, {"Practice", first, true}, {"Main", nullptr, true},
      {"practice", nullptr, true},  {"", nullptr, false},      {"  ", first, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::ModalDialogRecorder recorder;
    EXPECT_EQ(experiment.CheckElementName_ShowMessageIfDuplicate(QVElementType_Block, c.name, c.element), c.accepted);
    ASSERT_EQ(recorder.Dialogs().size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_EQ(recorder.Dialogs()[0].message.rfind("Sorry, ", 0), 0u) << recorder.Dialogs()[0].message;
    }
  }
  testkit::ModalDialogRecorder recorder;
  experiment.CheckElementName_ShowMessageIfDuplicate(QVElementType_Block, "Practice", nullptr);
  EXPECT_NE(recorder.Dialogs().at(0).message.find("\"Practice\""), std::string::npos);
}

// Asking the user: "No" leaves everything; "Yes" deletes and says how many
// elements used it.
TEST(DeletionMgr, AsksTheUserAndHonoursTheAnswer) {
  QVExperiment experiment;
  QVBlock* block = Add<QVBlock>(experiment, "B");
  QVParticipantGroup* group = Add<QVParticipantGroup>(experiment, "G");
  group->AddUsedBlock(block);
  {
    testkit::ModalDialogRecorder no([](wxDialog*) { return wxID_NO; });
    EXPECT_FALSE(QVDeletionMgr(nullptr, &experiment, block).HandleDeletion(QVDeletionMgr::RemovalType_Element, true, true));
    ASSERT_EQ(no.Dialogs().size(), 1u);
    EXPECT_NE(no.Dialogs()[0].message.find("Delete the block \"B\"?"), std::string::npos);
    EXPECT_NE(no.Dialogs()[0].message.find("used by 1 other element"), std::string::npos);
  }
  EXPECT_EQ(group->GetBlocksUsedByTheGroup().GetCount(), 1);
  EXPECT_FALSE(experiment.IsModified());

  testkit::ModalDialogRecorder yes([](wxDialog*) { return wxID_YES; });
  EXPECT_TRUE(QVDeletionMgr(nullptr, &experiment, block).HandleDeletion(QVDeletionMgr::RemovalType_Element, true, true));
  EXPECT_EQ(group->GetBlocksUsedByTheGroup().GetCount(), 0);
  EXPECT_TRUE(experiment.GetElementsOfType(QVElementType_Block)->IsEmpty());
}
