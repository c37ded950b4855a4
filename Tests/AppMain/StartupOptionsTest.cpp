#include <gtest/gtest.h>
#include <wx/cmdline.h>

#include "AppMain/QVStartupOptions.h"

using Quorvel::QVStartupOptions;

namespace {

struct ParsedLine {
  int parseResult;
  int32_t taskId;
  bool noUpload;
};

ParsedLine Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "ambrix");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  wxCmdLineParser parser(static_cast<int>(argv.size()), argv.data());
  Quorvel::AddStartupOptionsToParser(parser);
  const int result = parser.Parse(false);
  QVStartupOptions options;
  if (result == 0) options.Create(parser);
  return {result, options.GetTaskId(), options.IsNoUpload()};
}

}  // namespace

// The task code arrives unchanged under either name and either switch character.
TEST(StartupOptions, ReadsTaskIdAndNoUpload) {
  struct Case {
    std::vector<std::string> args;
    int32_t taskId;
    bool noUpload;
  } cases[] = {
      {{}, -1, false},
      {{"-t", "12345678"}, 12345678, false},
      {{"/t", "12345678"}, 12345678, false},
      {{"--taskid=12345678"}, 12345678, false},
      {{"-t", "00000042"}, 42, false},
      {{"-t", "67893341", "--noupload"}, 67893341, true},
      {{"--noupload"}, -1, true},
      {{"-t", "abc"}, -1, false},
      {{"-t", "123x"}, 123, false},
      // Beyond a 32-bit int: not a task id at all, never a wrapped number.
      {{"-t", "99999999999"}, -1, false},
      {{"-t", "2147483648"}, -1, false},
      {{"-t", "2147483647"}, 2147483647, false},
  };
  for (const auto& c : cases) {
    const ParsedLine parsed = Parse(c.args);
    ASSERT_EQ(parsed.parseResult, 0) << c.args[0];
    EXPECT_EQ(parsed.taskId, c.taskId) << (c.args.empty() ? "" : c.args.back());
    EXPECT_EQ(parsed.noUpload, c.noUpload);
  }
}

// No positional parameter and none of the unregistered options is accepted.
TEST(StartupOptions, RefusesFileNamesAndUnregisteredOptions) {
  for (auto args : std::vector<std::vector<std::string>>{
           {"experiment.qv6"}, {"--expfile=a.qv6"}, {"-r"}, {"--iterate=3"}, {"-t"}})
    EXPECT_NE(Parse(args).parseResult, 0) << args[0];
}

// An iteration count that does not parse, or reaches 2^32 - 1, counts as one run.
TEST(StartupOptions, IterationCount) {
  struct Case {
    const char* text;
    unsigned count;
  } cases[] = {{"", 1}, {"0", 0}, {"3", 3}, {"x", 1}, {"4294967294", 4294967294u}, {"4294967295", 1},
               {"99999999999", 1}};
  for (const auto& c : cases) EXPECT_EQ(Quorvel::ParseIterationCount(c.text), c.count) << c.text;
}

// Without the remote-package settings the default task document is always wanted.
TEST(StartupOptions, WantsDefaultTaskDocumentInTheWizardConfiguration) {
  QVStartupOptions options;
  EXPECT_TRUE(options.WantsDefaultTaskDocument());
  EXPECT_FALSE(options.IsQuitRequested());
  EXPECT_TRUE(options.ShouldShowSplash());
  EXPECT_EQ(options.GetIterationCount(), 1u);
}
