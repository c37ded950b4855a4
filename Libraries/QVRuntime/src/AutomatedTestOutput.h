#pragma once
#include <string>
#include <vector>

namespace Quorvel {

// The automated-test plug-in: active when "QUORVEL_AUTOMATED_TEST_OUTPUT"
// names a file; collects assertion failures and appends them to that file.
class AutomatedTestOutput {
 public:
  static AutomatedTestOutput& Get();

  bool IsActive() const;
  // False, recording nothing, when the plug-in is not active.
  bool Push(const std::string& utf8Line);
  // Appends the recorded lines to the file and forgets them.
  void Flush();

 private:
  static std::string OutputPath();
  std::vector<std::string> m_lines;
};

}  // namespace Quorvel
