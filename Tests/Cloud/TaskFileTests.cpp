#include "Cloud/CloudApiClient.h"
#include "Kit/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

namespace {

class TaskFiles : public testing::Test {
 protected:
  CloudClientSetup ClientSetup() {
    CloudClientSetup setup;
    setup.preferencesFolder = m_temp.Sub("config/Halvorn/Ambrix 6");
    return setup;
  }
  std::string Prefs() const { return m_temp.Sub("config/Halvorn/Ambrix 6"); }

  testkit::TempFolder m_temp;
};

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

}  // namespace

// The cloud folder sits beside the preferences file; folders are the user's alone.
TEST_F(TaskFiles, FoldersAreMadeInsideThePreferencesFolderPrivately) {
  CloudApiClient client(ClientSetup());
  EXPECT_EQ(client.GetCloudFolder().utf8_string(), Prefs() + "/cloud");
  EXPECT_EQ(client.GetTaskFolder(42).utf8_string(), Prefs() + "/cloud/42");
  EXPECT_TRUE(testkit::FileExists(Prefs() + "/cloud/42"));
  EXPECT_EQ(ModeOf(Prefs()), 0700u);
  EXPECT_EQ(ModeOf(Prefs() + "/cloud"), 0700u);
  EXPECT_EQ(ModeOf(Prefs() + "/cloud/42"), 0700u);
  EXPECT_EQ(client.GetTaskFolder(2147483647).utf8_string(), Prefs() + "/cloud/2147483647");
}

TEST_F(TaskFiles, ReadExpInfoNeedsQvVerOnTheFirstLine) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {{"qv_ver=6.5.1\n", true},
               {"qv_ver=6.5.1", true},
               {"qv_ver=6.5.1\r\nr_email=a@b.example\r\n", true},
               {"\nqv_ver=6.5.1\n", false},
               {"# comment\nqv_ver=6.5.1\n", false},
               {"{\"success\":false,\"message\":\"Experiment not found.\"}", false},
               {"", false}};
  for (const auto& c : cases) {
    CloudApiClient client(ClientSetup());
    testkit::WriteFile(client.GetTaskFolder(7).utf8_string() + "/exp_info", c.text);
    CloudExperimentRecord record;
    record.researcherEmail = "untouched";
    EXPECT_EQ(client.ReadExpInfo(7, record), c.valid) << c.text;
    if (!c.valid) {
      EXPECT_EQ(record.researcherEmail, "untouched") << c.text;
    }
  }
}

TEST_F(TaskFiles, ReadExpInfoWithoutTheFileIsInvalid) {
  CloudApiClient client(ClientSetup());
  CloudExperimentRecord record;
  EXPECT_FALSE(client.ReadExpInfo(99, record));
}

TEST_F(TaskFiles, ReadExpInfoFillsTheRecordAndOnlyOneIsTrue) {
  CloudApiClient client(ClientSetup());
  testkit::WriteFile(client.GetTaskFolder(5).utf8_string() + "/exp_info",
                     "qv_ver=6.5.1\nr_email=r\xc3\xa9searcher@uni.example\nmax_prtcpnt=12\nprompt_info=true\n"
                     "run_once=1\nno_delete=01\nsave_desktop=1\n");
  CloudExperimentRecord record;
  ASSERT_TRUE(client.ReadExpInfo(5, record));
  EXPECT_EQ(record.researcherEmail, QString::fromUtf8("r\xc3\xa9searcher@uni.example"));
  EXPECT_EQ(record.participantLimit, 12);
  EXPECT_FALSE(record.promptInfo);
  EXPECT_TRUE(record.runOnce);
  EXPECT_FALSE(record.noDelete);
  EXPECT_TRUE(record.saveToDesktop);
}

// Missing keys read as the empty address, no participant limit and false flags.
TEST_F(TaskFiles, ReadExpInfoDefaultsForMissingKeys) {
  CloudApiClient client(ClientSetup());
  testkit::WriteFile(client.GetTaskFolder(5).utf8_string() + "/exp_info", "qv_ver=6.5.1\n");
  CloudExperimentRecord record;
  record.participantLimit = 9;
  record.runOnce = true;
  ASSERT_TRUE(client.ReadExpInfo(5, record));
  EXPECT_TRUE(record.researcherEmail.isEmpty());
  EXPECT_EQ(record.participantLimit, 0);
  EXPECT_FALSE(record.runOnce);
}

// Values are data: "$HOME" in an address is not expanded.
TEST_F(TaskFiles, ReadExpInfoTakesValuesLiterally) {
  CloudApiClient client(ClientSetup());
  testkit::WriteFile(client.GetTaskFolder(5).utf8_string() + "/exp_info", "qv_ver=6.5.1\nr_email=$HOME@x.example\n");
  CloudExperimentRecord record;
  ASSERT_TRUE(client.ReadExpInfo(5, record));
  EXPECT_EQ(record.researcherEmail, "$HOME@x.example");
}

TEST_F(TaskFiles, WriteExpInfoStagesInFolderZeroAndReadsBack) {
  CloudApiClient client(ClientSetup());
  const wxString path = client.WriteExpInfo(3, true, false, true, false, wxString::FromUTF8("r\xc3\xa9@uni.example"));
  EXPECT_EQ(path.utf8_string(), Prefs() + "/cloud/0/exp_info");
  const std::string text = testkit::ReadFile(path.utf8_string());
  EXPECT_EQ(text.rfind("qv_ver=6.5.1\n", 0), 0u) << text;
  EXPECT_NE(text.find("max_prtcpnt=3\nprompt_info=1\nrun_once=0\nno_delete=1\nsave_desktop=0"), std::string::npos)
      << text;
  CloudExperimentRecord record;
  ASSERT_TRUE(client.ReadExpInfo(0, record));
  EXPECT_EQ(record.researcherEmail, QString::fromUtf8("r\xc3\xa9@uni.example"));
  EXPECT_EQ(record.participantLimit, 3);
  EXPECT_TRUE(record.promptInfo);
  EXPECT_FALSE(record.runOnce);
  EXPECT_TRUE(record.noDelete);
  EXPECT_FALSE(record.saveToDesktop);
}

// The preferences folder follows the XDG configuration folder.
TEST(PreferencesFolder, IsHalvornAmbrix6InTheXdgConfigFolder) {
  testkit::TempFolder temp;
  const char* previous = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = previous ? previous : "";
  setenv("XDG_CONFIG_HOME", temp.Path().c_str(), 1);
  EXPECT_EQ(DefaultPreferencesFolder(), temp.Path() + "/Halvorn/Ambrix 6");
  if (previous)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}
