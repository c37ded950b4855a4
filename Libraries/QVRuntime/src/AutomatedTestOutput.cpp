/*
 * Collects lines in one process-wide object and appends them to a file whose path is read from the
 * environment again on each call.
 */
#include "AutomatedTestOutput.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

namespace Quorvel {

AutomatedTestOutput& AutomatedTestOutput::Get() {
  static AutomatedTestOutput output;
  return output;
}

std::string AutomatedTestOutput::OutputPath() {
  const char* path = std::getenv("QUORVEL_AUTOMATED_TEST_OUTPUT");
  // An unset variable gives null, which must not reach std::string's constructor.
  return path ? path : "";
}

bool AutomatedTestOutput::IsActive() const { return !OutputPath().empty(); }

bool AutomatedTestOutput::Push(const std::string& utf8Line) {
  if (!IsActive()) return false;
  m_lines.push_back(utf8Line);
  return true;
}

void AutomatedTestOutput::Flush() {
  const std::string path = OutputPath();
  if (path.empty() || m_lines.empty()) return;
  // Appending keeps what earlier flushes wrote; binary mode leaves each newline a single byte.
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) {
    wxLogError(_("Cannot write the automated test output to \"%s\"."), wxString::FromUTF8(path));
    // The lines stay recorded, so a later flush can still write them.
    return;
  }
  for (const std::string& line : m_lines) {
    std::fputs(line.c_str(), file);
    std::fputc('\n', file);
  }
  std::fclose(file);
  m_lines.clear();
}

}  // namespace Quorvel
