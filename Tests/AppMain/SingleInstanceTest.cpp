// The running program's listener for later starts, with real sockets: what
// it takes, what it answers, and whom it answers.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <future>
#include <vector>

#include "AppMain/SingleInstance.h"
#include "LaterStartRequests.h"
#include "Kit/GuiTestSupport.h"
#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"

using namespace std::chrono_literals;
using Quorvel::LaterStartRequest;
using Quorvel::SingleInstanceGuard;

namespace {


class SingleInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    m_first = std::make_unique<SingleInstanceGuard>(m_folder.Path());
    ASSERT_TRUE(m_first->IsFirst());
    m_first->ListenForLaterStarts([this](const LaterStartRequest& request) { m_received.push_back(request); });
  }
  std::string SocketPath() const { return m_folder.Path() + "/instance.socket"; }

  // Sends raw bytes as any program of this user could, while this thread
  // runs the events; the answer line, or "" when none came.
  std::string SendRaw(const std::string& bytes) {
    auto answer = std::async(std::launch::async, [this, bytes] {
      const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strcpy(address.sun_path, SocketPath().c_str());
      std::string reply;
      if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
          send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
        timeval wait{3, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char buffer[64];
        for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, static_cast<size_t>(n));
      }
      close(fd);
      return reply;
    });
    testkit::RunEventsUntil([&] { return answer.wait_for(0s) == std::future_status::ready; }, 5s);
    return answer.get();
  }

  testkit::TempFolder m_folder;
  std::unique_ptr<SingleInstanceGuard> m_first;
  std::vector<LaterStartRequest> m_received;
};

}  // namespace

// A later start of this user is told that its request was taken, and the
// running program gets the request as it was sent.
TEST_F(SingleInstance, ALaterStartIsAnsweredAndItsRequestTaken) {
  for (const LaterStartRequest& request : {Code(61894341, true), LaterStartRequest{}}) {
    m_received.clear();
    SingleInstanceGuard later(m_folder.Path());
    ASSERT_FALSE(later.IsFirst());
    auto taken = std::async(std::launch::async, [&] { return later.PassToRunningInstance(request, 5s); });
    testkit::RunEventsUntil([&] { return taken.wait_for(0s) == std::future_status::ready; }, 6s);
    EXPECT_TRUE(taken.get());
    ASSERT_EQ(m_received.size(), 1u);
    EXPECT_EQ(m_received[0], request);
  }
}

// A running program that takes no events within the time is not said to
// have taken the request, and the request it finds afterwards, from a
// caller that gave up, is dropped.
TEST_F(SingleInstance, NoAnswerInTimeClaimsNothingAndTheRequestIsDropped) {
  SingleInstanceGuard later(m_folder.Path());
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(later.PassToRunningInstance(Code(61894341), 300ms));
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
  testkit::PumpEvents(300ms);
  EXPECT_TRUE(m_received.empty());
}

// Bytes that are no request get no answer and reach nothing.
TEST_F(SingleInstance, WhatIsNoRequestIsLeftUnanswered) {
  for (const std::string& bytes : {std::string("start-task 123456789\n"), std::string("start-task 1;touch x\n"), std::string(100, '1') + "\n",
                                   std::string("start-task 1"), std::string("come-forward\0\n", 14)}) {
    EXPECT_EQ(SendRaw(bytes), "") << bytes;
    EXPECT_TRUE(m_received.empty()) << bytes;
  }
  EXPECT_EQ(SendRaw("start-task 42 noupload\n"), "taken\n");
  ASSERT_EQ(m_received.size(), 1u);
  EXPECT_EQ(m_received[0], Code(42, true));
}

// Another user reaches nothing, even where the folder and the socket let it
// connect.
TEST_F(SingleInstance, AnotherUserIsNotListenedTo) {
  if (geteuid() != 0) GTEST_SKIP() << "needs to start a program as another user";
  ASSERT_EQ(chmod(m_folder.Path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(SocketPath().c_str(), 0777), 0);
  testkit::ProcessOptions options;
  options.args = {"--reuid=65534", "--regid=65534", "--clear-groups", "/usr/bin/python3", "-c",
                  "import socket, sys\n"
                  "s = socket.socket(socket.AF_UNIX)\n"
                  "s.settimeout(3)\n"
                  "s.connect(sys.argv[1])\n"
                  "print('connected')\n"
                  "s.sendall(b'start-task 61894341\\n')\n"
                  "try:\n"
                  "    print('answer:' + s.recv(64).decode())\n"
                  "except Exception as e:\n"
                  "    print('no answer')\n",
                  SocketPath()};
  options.timeout = 10s;
  testkit::RunningProcess other("/usr/bin/setpriv", options);
  testkit::RunEventsUntil([&] { return !other.IsRunning(); }, 8s);
  const testkit::ProcessResult result = other.Wait(5s);
  EXPECT_NE(result.out.find("connected"), std::string::npos) << result.out << result.err;
  EXPECT_EQ(result.out.find("answer:taken"), std::string::npos) << result.out;
  EXPECT_TRUE(m_received.empty());
}
