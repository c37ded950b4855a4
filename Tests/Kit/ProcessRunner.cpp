/*
 * Runs programs for tests with a controlled environment and captures what they print. The
 * RunningProcess constructor prepares arguments and environment, forks, and starts two threads
 * that drain the output pipes. IsRunning() is where the child gets reaped and its status stored;
 * Wait() polls it, kills at the deadline, joins the readers and only then copies the texts into
 * the result. RunProcess() does all this in one call, while Profile supplies variables that point
 * a program at a folder of its own.
 */
#include "Kit/ProcessRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testkit {

Profile::Profile(const std::string& root)
    : home(root + "/home"), configHome(root + "/home/.config"), desktop(root + "/home/Desktop") {
  // Creates the home folder too, as the parent of .config; the desktop folder is not made here.
  std::filesystem::create_directories(configHome);
}

std::string Profile::PreferencesFolder() const { return configHome + "/Halvorn/Ambrix 6"; }

std::map<std::string, std::string> Profile::Environment() const {
  return {{"HOME", home},
          {"XDG_CONFIG_HOME", configHome},
          {"XDG_DATA_HOME", home + "/.local/share"},
          {"XDG_CACHE_HOME", home + "/.cache"},
          // Tests never reach for the maker's version server.
          {"HALVORN_QUORVEL_DISABLE_VERSION_UPDATE_CHECKING", "1"}};
}

void Profile::UseInThisProcess() const {
  // The final 1 overwrites values already set, so the user's own HOME does not win.
  for (const auto& [name, value] : Environment()) setenv(name.c_str(), value.c_str(), 1);
}

namespace {

std::vector<std::string> BuildEnvironment(const ProcessOptions& options) {
  std::map<std::string, std::string> merged;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    // Split at the first '=' only: "A=b=c" gives the name A and the value "b=c".
    const auto eq = entry.find('=');
    if (eq != std::string::npos) merged[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  // Removal comes before the additions, so a name listed in both unsetEnv and env ends up set.
  for (const auto& name : options.unsetEnv) merged.erase(name);
  for (const auto& [name, value] : options.env) merged[name] = value;
  std::vector<std::string> result;
  for (const auto& [name, value] : merged) result.push_back(name + "=" + value);
  return result;
}

}  // namespace

// Each string belongs to its reader thread until that thread is joined; reading it earlier would
// be a data race.
struct RunningProcess::Output {
  std::string out, err;
  std::thread outReader, errReader;
};

namespace {
// Takes over the descriptor and closes it at the end. End of file comes only once no process holds
// the write end any more.
void ReadAll(int fd, std::string& into) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(fd);
}
}  // namespace

RunningProcess::RunningProcess(const std::string& program, const ProcessOptions& options)
    : m_output(std::make_unique<Output>()) {
  int outPipe[2], errPipe[2], inPipe[2];
  if (pipe(outPipe) || pipe(errPipe) || pipe(inPipe)) throw std::runtime_error("pipe failed");

  std::vector<std::string> argStrings{program};
  argStrings.insert(argStrings.end(), options.args.begin(), options.args.end());
  std::vector<char*> argv;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings = BuildEnvironment(options);
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  m_pid = fork();
  if (m_pid < 0) throw std::runtime_error("fork failed");
  if (m_pid == 0) {
    // Makes the child the leader of its own process group, so that kill(-m_pid) in Wait() also
    // reaches processes it started, but not the test.
    setpgid(0, 0);
    dup2(inPipe[0], 0);
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    // The child must drop its copy of inPipe[1] in particular, or its standard input would never
    // reach end of file.
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
    // A failed chdir or exec is not thrown in the parent; it shows up as exit code 126 or 127.
    if (!options.workingDir.empty() && chdir(options.workingDir.c_str()) != 0) _exit(126);
    // execve does not search PATH, so the program has to be given as a path.
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  if (!options.stdinText.empty()) {
    ssize_t ignored = write(inPipe[1], options.stdinText.data(), options.stdinText.size());
    (void)ignored;
  }
  close(inPipe[1]);
  // One thread per stream, so that a child filling one pipe is not blocked while the other is
  // being read.
  m_output->outReader = std::thread(ReadAll, outPipe[0], std::ref(m_output->out));
  m_output->errReader = std::thread(ReadAll, errPipe[0], std::ref(m_output->err));
}

bool RunningProcess::IsRunning() {
  if (m_reaped) return false;
  int status = 0;
  const pid_t done = waitpid(m_pid, &status, WNOHANG);
  // 0 from waitpid means the child is still alive. Once it is reaped, m_reaped keeps later calls
  // from waiting on a process id that is no longer its own.
  if (done != m_pid) return true;
  m_reaped = true;
  if (WIFEXITED(status)) m_result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) m_result.signal = WTERMSIG(status);
  return false;
}

ProcessResult RunningProcess::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (IsRunning()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      m_result.timedOut = true;
      // The negative id addresses the whole group. SIGKILL cannot be caught, so the loop after it
      // only waits for the child to be reaped.
      kill(-m_pid, SIGKILL);
      while (IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Children it left behind (a mail client, say) must not outlive the test.
  kill(-m_pid, SIGKILL);
  // Joined after the group kill, because a leftover child that inherited the pipes would keep the
  // readers from reaching end of file.
  if (m_output->outReader.joinable()) m_output->outReader.join();
  if (m_output->errReader.joinable()) m_output->errReader.join();
  m_result.out = m_output->out;
  m_result.err = m_output->err;
  return m_result;
}

RunningProcess::~RunningProcess() {
  // With no time allowed, Wait() kills a live child at its first check. The second condition
  // covers a child already reaped by IsRunning(): its reader threads must still be joined, as
  // destroying a joinable std::thread ends the process.
  if (!m_reaped || m_output->outReader.joinable()) Wait(std::chrono::milliseconds(0));
}

ProcessResult RunProcess(const std::string& program, const ProcessOptions& options) {
  return RunningProcess(program, options).Wait(options.timeout);
}

}  // namespace testkit
