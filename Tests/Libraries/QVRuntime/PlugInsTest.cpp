#include "QVPlugIn.h"
#include "QVRunOptions.h"

#include "Kit/TempFolder.h"

#include <wx/log.h>

#include <gtest/gtest.h>

#include "Kit/LogRecorder.h"

#include <cstdlib>

using namespace Quorvel;

namespace {

class RecordingDisplay : public IPlugInLoadProgressDisplay {
 public:
  void ShowProgressMessage(const wxString& text) override { texts.push_back(text.utf8_str().data()); }
  std::vector<std::string> texts;
};

class BrokenPlugIn : public QVPlugIn {
 public:
  wxString GetName() const override { return "Broken"; }
  int GetID() const override { return 4242; }
  bool IsInputPlugIn() const override { return false; }
  bool Load(wxString* problem) override {
    *problem = "no image handler";
    return false;
  }
};

QVPlugIn* ById(int id) { return QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(id); }

}  // namespace

// Each built-in plug-in reports its loading text, and all three are found by id.
TEST(LocateAll, LoadsTheBuiltInPlugInsWithATextEach) {
  RecordingDisplay display;
  EXPECT_TRUE(QVPlugIn::LocateAll(&display));
  EXPECT_EQ(display.texts, (std::vector<std::string>{"Loading plug-in: Text...", "Loading plug-in: Picture...",
                                                     "Loading plug-in: Keyboard..."}));
  for (int id : {PLUGIN_TEXT_EVENT, PLUGIN_PICTURE_EVENT, PLUGIN_KEYBOARD_INPUT}) {
    ASSERT_NE(ById(id), nullptr) << id;
    EXPECT_EQ(ById(id)->GetID(), id);
  }
  EXPECT_TRUE(ById(PLUGIN_KEYBOARD_INPUT)->IsInputPlugIn());
  EXPECT_EQ(ById(777), nullptr);
  QVPlugIn::DeleteAllObjects();
  EXPECT_EQ(ById(PLUGIN_TEXT_EVENT), nullptr);
  EXPECT_TRUE(QVPlugIn::LocateAll(nullptr));
}

// A plug-in that fails to load is reported and makes the result false; the
// others still load.
TEST(LocateAll, AFailedPlugInIsReportedAndMakesTheResultFalse) {
  RecordingDisplay display;
  testkit::LogRecorder log;
  const bool loaded = QVPlugIn::LoadAll(
      {[] { return std::unique_ptr<QVPlugIn>(new BrokenPlugIn); }}, &display);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(display.texts, std::vector<std::string>{"Loading plug-in: Broken..."});
  ASSERT_EQ(log.Texts(wxLOG_Error).size(), 1u);
  EXPECT_NE(log.Texts(wxLOG_Error)[0].find("Broken"), std::string::npos);
  EXPECT_NE(log.Texts(wxLOG_Error)[0].find("no image handler"), std::string::npos);
  EXPECT_EQ(ById(4242), nullptr);
  QVPlugIn::LocateAll(nullptr);
}

// The automated-test hook takes texts only while its output file is named,
// and each flush appends what was pushed since the last.
TEST(AutomatedTestHook, RecordsOnlyWhenActiveAndAppendsOnFlush) {
  testkit::TempFolder folder;
  QVRunOptions options;
  unsetenv("QUORVEL_AUTOMATED_TEST_OUTPUT");
  EXPECT_FALSE(options.PushAssertionFailureToAutomatedTestPluginIfPossible("ignored"));

  const std::string output = folder.Sub("assertions.txt");
  setenv("QUORVEL_AUTOMATED_TEST_OUTPUT", output.c_str(), 1);
  EXPECT_TRUE(options.PushAssertionFailureToAutomatedTestPluginIfPossible("first failure"));
  EXPECT_TRUE(QVRunOptions().PushAssertionFailureToAutomatedTestPluginIfPossible(wxString::FromUTF8("second \xC3\xA9")));
  options.FlushTestOutput();
  EXPECT_EQ(testkit::ReadFile(output), "first failure\nsecond \xC3\xA9\n");
  options.PushAssertionFailureToAutomatedTestPluginIfPossible("third");
  options.FlushTestOutput();
  options.FlushTestOutput();
  EXPECT_EQ(testkit::ReadFile(output), "first failure\nsecond \xC3\xA9\nthird\n");
  unsetenv("QUORVEL_AUTOMATED_TEST_OUTPUT");
}
