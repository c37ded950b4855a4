#pragma once
// The names of the files that the program itself keeps in a task folder, at
// its top level: the task's own files and the participants' data.
#include <string_view>

namespace task_folder_names {

// "Task Data" followed by ".txt" (none) or " <n>.txt" (numbered); false for
// anything else.
inline bool SplitDataFileName(std::string_view name, bool& numbered) {
  constexpr std::string_view kStem = "Task Data", kExtension = ".txt";
  if (name.substr(0, kStem.size()) != kStem) return false;
  name.remove_prefix(kStem.size());
  if (name.size() < kExtension.size() || name.substr(name.size() - kExtension.size()) != kExtension) return false;
  name.remove_suffix(kExtension.size());
  numbered = !name.empty();
  if (!numbered) return true;
  if (name.size() < 2 || name.front() != ' ') return false;
  for (const char c : name.substr(1))
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace task_folder_names

// "Task Data.txt" (the coming or last run's), "Task Data 1.txt", ... (earlier
// runs' data set aside before a run), "Sent Task Data.txt", ... (data that
// reached the service or the desktop and stays with the task), "Cancelled
// Task Data.txt", ... (a cancelled run's data, kept with the task, never sent).
inline bool IsParticipantDataFileName(std::string_view name) {
  for (const std::string_view kept : {std::string_view("Sent "), std::string_view("Cancelled ")})
    if (name.substr(0, kept.size()) == kept) {
      name.remove_prefix(kept.size());
      break;
    }
  bool numbered = false;
  return task_folder_names::SplitDataFileName(name, numbered);
}

// An earlier run's data set aside and not yet delivered.
inline bool IsSetAsideDataFileName(std::string_view name) {
  bool numbered = false;
  return task_folder_names::SplitDataFileName(name, numbered) && numbered;
}

inline bool IsTaskOwnFileName(std::string_view name) {
  return name == "exp_info" || name == "rt_info" || IsParticipantDataFileName(name);
}
