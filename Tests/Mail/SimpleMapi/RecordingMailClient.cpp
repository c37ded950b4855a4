/*
 * Puts a recording script named xdg-email at the front of PATH, then turns the files it leaves
 * into argument lists. The constructor sets the environment that later child processes inherit,
 * and the destructor undoes it. Calls rereads the folder each time, and OptionValues and
 * OptionValue pick options out of one call it returned.
 */
#include "RecordingMailClient.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "Kit/TestPaths.h"

namespace testkit {

// m_calls can use m_folder because the header declares m_folder first, so it is built first.
RecordingMailClient::RecordingMailClient(int exitStatus) : m_calls(m_folder.Sub("calls")) {
  namespace fs = std::filesystem;
  MakeFolders(m_calls);
  MakeFolders(m_folder.Sub("bin"));
  const fs::path script = m_folder.Sub("bin/xdg-email");
  fs::copy_file(SourceDir() + "/Tests/Mail/SimpleMapi/recording-xdg-email", script);
  fs::permissions(script, fs::perms::owner_all);
  const char* previous = std::getenv("PATH");
  m_previousPath = previous ? previous : "";
  m_path = m_folder.Sub("bin") + ":" + m_previousPath;
  setenv("PATH", m_path.c_str(), 1);
  setenv("RECORDING_XDG_EMAIL_DIR", m_calls.c_str(), 1);
  setenv("RECORDING_XDG_EMAIL_EXIT", std::to_string(exitStatus).c_str(), 1);
}

RecordingMailClient::~RecordingMailClient() {
  setenv("PATH", m_previousPath.c_str(), 1);
  unsetenv("RECORDING_XDG_EMAIL_DIR");
  unsetenv("RECORDING_XDG_EMAIL_EXIT");
}

std::vector<std::vector<std::string>> RecordingMailClient::Calls() const {
  std::vector<std::vector<std::string>> calls;
  // Files count from call-1, and the first missing number ends the list.
  for (int n = 1; FileExists(m_calls + "/call-" + std::to_string(n)); ++n) {
    const std::string recorded = ReadFile(m_calls + "/call-" + std::to_string(n));
    std::vector<std::string> arguments;
    size_t start = 0;
    // Each argument ends in a zero byte, so "a\0\0" gives "a" and an empty argument.
    for (size_t zero; (zero = recorded.find('\0', start)) != std::string::npos; start = zero + 1)
      arguments.push_back(recorded.substr(start, zero - start));
    calls.push_back(arguments);
  }
  return calls;
}

std::vector<std::string> OptionValues(const std::vector<std::string>& arguments, const std::string& option) {
  std::vector<std::string> values;
  // The value is stepped over once taken, so a value that equals the option is not matched again.
  // An option in last place has no value and is left out.
  for (size_t i = 0; i + 1 < arguments.size(); ++i)
    if (arguments[i] == option) values.push_back(arguments[++i]);
  return values;
}

std::string OptionValue(const std::vector<std::string>& arguments, const std::string& option) {
  const auto values = OptionValues(arguments, option);
  return values.empty() ? std::string() : values.front();
}

}  // namespace testkit
