// The lock that keeps two programs out of one place: a file (the single
// instance) or a folder (a task's folder).
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "UserInterface/UtilityClasses/ExclusiveLock.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using State = ExclusiveLock::State;

namespace {

struct Place {
  const char* name;
  bool folder;
};

class ExclusiveLockOn : public testing::TestWithParam<Place> {
 protected:
  void SetUp() override {
    if (GetParam().folder) fs::create_directory(m_path);
  }
  // Another program holding the lock as this one takes it, until it ends.
  std::unique_ptr<testkit::RunningProcess> HoldElsewhere() {
    testkit::ProcessOptions options;
    options.args = {"--nonblock", m_path, "sleep", "60"};
    auto holder = std::make_unique<testkit::RunningProcess>("/usr/bin/flock", options);
    for (int i = 0; i < 100; ++i) {
      if (ExclusiveLock(m_path).GetState() == State::HeldByAnother) break;
      std::this_thread::sleep_for(50ms);
    }
    return holder;
  }

  testkit::TempFolder m_root;
  const std::string m_path = m_root.Sub("place");
};

}  // namespace

// One holder at a time, also within one program; free again once it goes.
TEST_P(ExclusiveLockOn, KeepsASecondHolderOutUntilTheFirstGoes) {
  auto first = std::make_unique<ExclusiveLock>(m_path);
  ASSERT_EQ(first->GetState(), State::Held);
  EXPECT_EQ(ExclusiveLock(m_path).GetState(), State::HeldByAnother);
  first.reset();
  EXPECT_EQ(ExclusiveLock(m_path).GetState(), State::Held);
  if (!GetParam().folder)
    EXPECT_EQ(fs::status(m_path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// Held by another program, it is kept; that program killed, it is free: a
// crash leaves no stale lock behind.
TEST_P(ExclusiveLockOn, IsHeldByAnotherProgramUntilThatProgramIsKilled) {
  auto holder = HoldElsewhere();
  ASSERT_TRUE(holder->IsRunning());
  EXPECT_EQ(ExclusiveLock(m_path).GetState(), State::HeldByAnother);
  kill(holder->Pid(), SIGKILL);
  holder->Wait(10s);
  EXPECT_EQ(ExclusiveLock(m_path).GetState(), State::Held);
}

INSTANTIATE_TEST_SUITE_P(Places, ExclusiveLockOn, testing::Values(Place{"File", false}, Place{"Folder", true}),
                         [](const testing::TestParamInfo<Place>& info) { return info.param.name; });

// A place that can't be opened is no lock at all, not one held by another.
TEST(ExclusiveLock, InAMissingFolderIsUnavailable) {
  testkit::TempFolder root;
  EXPECT_EQ(ExclusiveLock(root.Sub("missing/instance.lock")).GetState(), State::Unavailable);
}
