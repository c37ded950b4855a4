/*
 * Writes the tab-separated data file of a run. The constructor opens the file and writes the
 * header, and Append turns a row into the same twelve columns, so a change of column has to be
 * made in both. Both go through WriteLine, which throws when the text cannot be written.
 */
#include "RunDataFile.h"

#include "QVException.h"

#include <wx/intl.h>

namespace Quorvel {

namespace {

// Tabs and line breaks inside a name would split the row.
std::string Field(const std::string& text) {
  std::string field = text;
  for (char& c : field)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return field;
}

QuorvelSDK::QVException Failure(const char* format, const std::string& path) {
  return QuorvelSDK::QVException(wxString::Format(wxGetTranslation(format), wxString::FromUTF8(path)));
}

}  // namespace

// Binary mode keeps each line end a single line feed on every platform.
RunDataFile::RunDataFile(const std::string& path) : m_path(path), m_file(std::fopen(path.c_str(), "wb")) {
  if (!m_file) throw Failure("Cannot create the data file \"%s\".", path);
  WriteLine(
      "Participant\tGroup ID\tGroup\tBlock\tBlock Name\tTrial\tTrial Name\tEvent\tEvent Name\tResponse\t"
      "Reaction Time (ms)\tEnded By");
}

RunDataFile::~RunDataFile() {
  if (m_file) std::fclose(m_file);
}

// A negative reaction time becomes an empty cell, so a row without a key press still has its
// eleven tabs.
void RunDataFile::Append(const DataRow& row) {
  WriteLine(Field(row.participant) + '\t' + std::to_string(row.groupId) + '\t' + Field(row.groupName) + '\t' +
            std::to_string(row.blockNumber) + '\t' + Field(row.blockName) + '\t' + std::to_string(row.trialNumber) +
            '\t' + Field(row.trialName) + '\t' + std::to_string(row.eventNumber) + '\t' + Field(row.eventName) +
            '\t' + Field(row.response) + '\t' + (row.reactionTimeMs < 0 ? std::string() : std::to_string(row.reactionTimeMs)) +
            '\t' + Field(row.endedBy));
}

void RunDataFile::WriteLine(const std::string& line) {
  const std::string text = line + '\n';
  // fwrite may only fill the buffer, so a full disk can show up as late as fflush; both results
  // count.
  if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size() || std::fflush(m_file) != 0)
    throw Failure("Cannot write to the data file \"%s\".", m_path);
}

}  // namespace Quorvel
