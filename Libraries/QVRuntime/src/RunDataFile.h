#pragma once
#include <cstdio>
#include <string>

namespace Quorvel {

// One row of the data file: one event that ran. Texts are UTF-8.
struct DataRow {
  std::string participant;
  int groupId = 0;
  std::string groupName;
  int blockNumber = 0;  // 1-based positions in the run
  std::string blockName;
  int trialNumber = 0;
  std::string trialName;
  int eventNumber = 0;
  std::string eventName;
  std::string response;        // empty when no key was pressed
  long reactionTimeMs = -1;    // -1 when no key was pressed
  std::string endedBy;         // "key" or "time limit"
};

// The run's data file: UTF-8 tab-separated text, a header line, then one row
// per event, each flushed as soon as it is written.
class RunDataFile {
 public:
  // Creates (or empties) the file and writes the header; throws QVException
  // naming the path when it cannot.
  explicit RunDataFile(const std::string& path);
  ~RunDataFile();
  RunDataFile(const RunDataFile&) = delete;
  RunDataFile& operator=(const RunDataFile&) = delete;

  // Throws QVException when the row cannot be written out.
  void Append(const DataRow& row);

 private:
  void WriteLine(const std::string& line);

  std::string m_path;
  std::FILE* m_file;
};

}  // namespace Quorvel
