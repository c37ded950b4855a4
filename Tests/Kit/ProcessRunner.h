#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testkit {

struct ProcessResult {
  int exitCode = -1;     // the status the process exited with; -1 when killed
  int signal = 0;        // the signal that ended it, 0 when it exited
  bool timedOut = false; // killed because it ran past the time allowed
  std::string out;
  std::string err;
};

// A profile of its own for a run of the program: HOME, the XDG configuration
// folder and the desktop all inside one temporary folder, never the user's;
// the version check is switched off.
struct Profile {
  explicit Profile(const std::string& root);
  std::string home;
  std::string configHome;
  std::string desktop;
  // Where the program keeps its preferences ("<config>/Halvorn/Ambrix 6").
  std::string PreferencesFolder() const;
  std::map<std::string, std::string> Environment() const;
  // Sets that environment in this process, for a test that runs the
  // application object itself.
  void UseInThisProcess() const;
};

struct ProcessOptions {
  std::vector<std::string> args;                    // without the program itself
  std::map<std::string, std::string> env;           // added to (or replacing in) the current environment
  std::vector<std::string> unsetEnv;
  std::string workingDir;
  std::chrono::milliseconds timeout{std::chrono::seconds(60)};
  std::string stdinText;
};

// A program started in the background; its output is collected while it runs.
class RunningProcess {
 public:
  RunningProcess(const std::string& program, const ProcessOptions& options);
  ~RunningProcess();  // kills it when still running
  RunningProcess(const RunningProcess&) = delete;
  RunningProcess& operator=(const RunningProcess&) = delete;

  // Waits for the end (killing it at the time-out) and returns what it did.
  ProcessResult Wait(std::chrono::milliseconds timeout);
  bool IsRunning();
  int Pid() const { return m_pid; }

 private:
  struct Output;
  int m_pid = -1;
  bool m_reaped = false;
  std::unique_ptr<Output> m_output;
  ProcessResult m_result;
};

// Runs the program to its end (or kills it at the time-out) and collects its
// exit status and output.
ProcessResult RunProcess(const std::string& program, const ProcessOptions& options);

}  // namespace testkit
