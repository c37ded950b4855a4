// The kit's process-wide services: the background-work switch, the log target
// that holds output back during a run, the random stream, the start-up options.
#include <QByteArray>
#include <gtest/gtest.h>
#include <wx/cmdline.h>

#include "BackgroundWorkGate.h"
#include "Kit/LogRecorder.h"
#include "LifetimeManagerForStreamingObjects.h"
#include "LogThatSuspendsDuringExpRun.h"
#include "QVSdkInputPlugin.h"
#include "RandomNumbers.h"
#include "StartupOptions.h"

// While intensive work is off (a run), records wait; they reach the previous
// target, in order, once the run is over and the log is flushed.
TEST(LogThatSuspendsDuringExpRun, HoldsRecordsBackDuringARun) {
  testkit::LogRecorder below;
  auto* target = new LogThatSuspendsDuringExpRun;
  wxLogError("%s", "before");
  BackgroundWorkGate::Get().AllowIntensiveTasks(false);
  wxLogError("%s", "during 1");
  wxLogWarning("%s", "during 2");
  target->Flush();
  EXPECT_EQ(below.Texts(wxLOG_Error), std::vector<std::string>{"before"});
  EXPECT_EQ(target->HeldBackCount(), 2u);
  BackgroundWorkGate::Get().AllowIntensiveTasks(true);
  target->Flush();
  ASSERT_EQ(below.records.size(), 3u);
  EXPECT_EQ(below.records[1].text, "during 1");
  EXPECT_EQ(below.records[2].text, "during 2");
  wxLog::SetActiveTarget(target->GetOldLog());
  target->DetachOldLog();
  delete target;
}

// Listeners hear every change once; custom plug-ins are unloaded once, newest first.
TEST(BackgroundWorkGate, TellsListenersAndUnloadsOnce) {
  BackgroundWorkGate& gate = BackgroundWorkGate::Get();
  std::vector<bool> heard;
  gate.AddListener([&](bool allowed) { heard.push_back(allowed); });
  gate.AllowIntensiveTasks(false);
  gate.AllowIntensiveTasks(false);
  gate.AllowIntensiveTasks(true);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));

  std::vector<int> unloaded;
  gate.RegisterCustomPlugInUnloader([&] { unloaded.push_back(1); });
  gate.RegisterCustomPlugInUnloader([&] { unloaded.push_back(2); });
  gate.UnloadCustomPlugIns();
  gate.UnloadCustomPlugIns();
  EXPECT_EQ(unloaded, (std::vector<int>{2, 1}));
}

TEST(LifetimeManagerForStreamingObjects, ReleasesOnceNewestFirst) {
  std::vector<int> released;
  QuorvelSDK::LifetimeManagerForStreamingObjects::RegisterRelease([&] { released.push_back(1); });
  QuorvelSDK::LifetimeManagerForStreamingObjects::RegisterRelease([&] { released.push_back(2); });
  QuorvelSDK::LifetimeManagerForStreamingObjects::DeInitStreaming();
  QuorvelSDK::LifetimeManagerForStreamingObjects::DeInitStreaming();
  EXPECT_EQ(released, (std::vector<int>{2, 1}));
  EXPECT_TRUE(QuorvelSDK::LifetimeManagerForStreamingObjects::IsStreamingReleased());
}

// Every draw lies in the inclusive range, and both ends come up.
TEST(RandomNumbers, DrawsInTheInclusiveRange) {
  auto stream = Halvorn::RNG_Wrapper::GetRandomNumberStream_NoConcernForAnySeed();
  bool low = false, high = false;
  for (int i = 0; i < 2000; ++i) {
    const int value = stream->Draw(0, 2);
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 2);
    low |= value == 0;
    high |= value == 2;
  }
  EXPECT_TRUE(low && high);
  EXPECT_EQ(stream->Draw(5, 5), 5);
  EXPECT_THROW(stream->Draw(3, 2), std::invalid_argument);
}

// An option's value is filled only when it was given; a switch is found by its long name.
TEST(StartupParam, ReadsOptionsAndSwitches) {
  const QuorvelSDK::StartupParam option("t", "taskid", "/StartupExperiment/TaskID", "task id");
  const QuorvelSDK::StartupParam flag("", "noupload", "/StartupExperiment/NoDataUpload", "no upload");
  const char* argv[] = {"ambrix", "--noupload", nullptr};
  wxCmdLineParser parser(2, const_cast<char**>(argv));
  option.AddToParserAsOption(parser);
  flag.AddToParserAsSwitch(parser);
  ASSERT_EQ(parser.Parse(false), 0);
  QuorvelSDK::QVSdkStartupOptions options;
  options.Create(parser);
  wxString value = "untouched";
  EXPECT_FALSE(options.GetValue(option, &value));
  EXPECT_EQ(value, "untouched");
  EXPECT_TRUE(options.GetValue(flag));
}

// A key record from a document comes back; one whose stored length runs
// past its bytes leaves the key as it was.
TEST(QVSdkKeyResponse, RestoresItsKeyAndSkipsADamagedRecord) {
  QuorvelSDK::QVSdkKeyResponse stored(2001);
  stored.SetKeyName("Space");
  QuorvelSDK::QVSdkKeyResponse restored(2001);
  restored.Restore(stored.Save());
  EXPECT_EQ(restored.GetKeyName(), "Space");
  QByteArray damaged = stored.Save();
  damaged[0] = char(0x7f);
  QuorvelSDK::QVSdkKeyResponse kept(2001);
  kept.SetKeyName("A");
  kept.Restore(damaged);
  EXPECT_EQ(kept.GetKeyName(), "A");
  kept.Restore(damaged.left(3));
  EXPECT_EQ(kept.GetKeyName(), "A");
}
