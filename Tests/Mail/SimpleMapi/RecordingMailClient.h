#pragma once
// A recording xdg-email first on PATH for the life of the object.
#include <string>
#include <vector>

#include "Kit/TempFolder.h"

namespace testkit {

class RecordingMailClient {
 public:
  // exitStatus: what the stand-in client answers.
  explicit RecordingMailClient(int exitStatus = 0);
  ~RecordingMailClient();

  // The arguments of each hand-over, in order.
  std::vector<std::vector<std::string>> Calls() const;
  // PATH with the stand-in first, for child processes.
  std::string Path() const { return m_path; }
  std::string CallsFolder() const { return m_calls; }

 private:
  TempFolder m_folder;
  std::string m_calls;
  std::string m_path;
  std::string m_previousPath;
};

// The value after the first occurrence of option, or "" when absent.
std::string OptionValue(const std::vector<std::string>& arguments, const std::string& option);
std::vector<std::string> OptionValues(const std::vector<std::string>& arguments, const std::string& option);

}  // namespace testkit
