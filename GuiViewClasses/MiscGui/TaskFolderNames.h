#pragma once
// The names of the files that the program itself keeps in a task folder, at
// its top level: the task's own files and the participants' data.
#include <regex>
#include <string>

// "Task Data.txt" (the coming or last run's), "Task Data 1.txt", ... (earlier
// runs' data set aside before a run), "Sent Task Data.txt", ... (data that
// reached the service or the desktop and stays with the task).
inline bool IsParticipantDataFileName(const std::string& name) {
  static const std::regex kDataFile(R"((Sent )?Task Data( [0-9]+)?\.txt)");
  return name.find("Task Data") != std::string::npos && std::regex_match(name, kDataFile);
}

// An earlier run's data set aside and not yet delivered.
inline bool IsSetAsideDataFileName(const std::string& name) {
  static const std::regex kSetAside(R"(Task Data [0-9]+\.txt)");
  return std::regex_match(name, kSetAside);
}

inline bool IsTaskOwnFileName(const std::string& name) {
  return name == "exp_info" || name == "rt_info" || IsParticipantDataFileName(name);
}
