#include "ModelFixture.h"

#include "Kit/TempFolder.h"

#include <wx/docview.h>

#include <gtest/gtest.h>

using namespace Quorvel;
using namespace modeltest;

namespace {

class PlainView : public wxView {
 public:
  void OnDraw(wxDC*) override {}
  wxDECLARE_DYNAMIC_CLASS(PlainView);
};
wxIMPLEMENT_DYNAMIC_CLASS(PlainView, wxView);

class DocTemplate : public testing::Test {
 protected:
  DocTemplate() { QVExperiment::CreateOneWxDocTemplate(&m_manager, CLASSINFO(PlainView)); }
  ~DocTemplate() override { m_manager.CloseDocuments(true); }
  wxDocManager m_manager;
  testkit::TempFolder m_folder;
};

}  // namespace

// Documents of each extension open through the template as experiments in the
// caller's view class.
TEST_F(DocTemplate, OpensEveryExtensionAsAnExperiment) {
  for (const char* extension : {"qv6", "qv5", "qv4"}) {
    SCOPED_TRACE(extension);
    QVExperiment source;
    source.SetExperimentName(extension);
    Add<QVParticipantGroup>(source, "Main Group");
    const wxString path = m_folder.Sub(std::string("study.") + extension);
    source.SaveToFile(path);

    auto* opened = dynamic_cast<QVExperiment*>(m_manager.CreateDocument(path, wxDOC_SILENT));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetExperimentName(), extension);
    EXPECT_NE(opened->GetGroupElementByName("Main Group"), nullptr);
    EXPECT_NE(dynamic_cast<PlainView*>(opened->GetFirstView()), nullptr);
  }
}

// A new untitled document writes nothing until it is saved; saving writes
// the model's format.
TEST_F(DocTemplate, NewDocumentIsWrittenOnlyWhenSaved) {
  const wxString path = m_folder.Sub("Halvorn Ambrix.qv6");
  auto* created = dynamic_cast<QVExperiment*>(m_manager.CreateDocument(path, wxDOC_NEW | wxDOC_SILENT));
  ASSERT_NE(created, nullptr);
  EXPECT_FALSE(wxFileExists(path));
  created->SetExperimentName("Saved");
  ASSERT_TRUE(created->OnSaveDocument(path));
  QVExperiment reread;
  reread.LoadFromFile(path);
  EXPECT_EQ(reread.GetExperimentName(), "Saved");
}

// A damaged file does not open: no document stays and the reason is logged.
TEST_F(DocTemplate, DamagedFileDoesNotOpen) {
  const std::string path = m_folder.Sub("broken.qv6");
  testkit::WriteFile(path, "not an experiment");
  testkit::LogRecorder log;
  EXPECT_EQ(m_manager.CreateDocument(path, wxDOC_SILENT), nullptr);
  EXPECT_TRUE(m_manager.GetDocuments().empty());
  bool named = false;
  for (const auto& record : log.records) named = named || record.text.find(path) != std::string::npos;
  EXPECT_TRUE(named);
}
