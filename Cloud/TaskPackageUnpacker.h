#pragma once
// Unpacking a downloaded task package into its task folder, and finding the
// experiment document in it.
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <string>

// Bounds that make a package that would flood the disk (a zip bomb) or the
// file system be refused before anything of it is written.
struct UnpackLimits {
  std::uint64_t maxTotalBytes = std::uint64_t{2} << 30;
  std::size_t maxEntries = 65535;
  std::size_t maxFolders = 65535;
  std::size_t maxFolderDepth = 64;
};

// The unpacking limits of this program: the size bound is the setting
// "max_unpacked_package_bytes" of the settings (default 2 GiB).
UnpackLimits ReadUnpackLimits();

// Why an entry of a package is not written. Entries that are skipped leave the
// rest of the package to be unpacked.
enum class EntryRefusal {
  None,
  UnsafeName,    // absolute, drive letter, backslash, "..", NUL
  ReservedName,  // a file the program keeps in the task folder: exp_info, rt_info, a data file
  NotAFile,      // a symbolic link or another special file
  Duplicate,     // a second entry of the same name
  Encrypted,
};

// The entry's name as a relative path inside the task folder ("a/b/c", no
// trailing slash), or empty with the reason when it must not be written.
std::string SafeEntryPath(const std::string& rawName, EntryRefusal* refusal);

// Writes every acceptable entry of the zip file below the destination folder.
// False when the package cannot be read, is refused as a whole (limits,
// entries sharing their data, a name that is both a file and a folder, a
// damaged archive) or an entry cannot be read or written. A package refused
// as a whole writes nothing; after a failure while writing, the files and
// folders it created are removed again. Nothing is ever written outside the
// folder, and a file already in it is never written to: an entry of its name
// fails the unpacking.
bool ExtractZip(const wxString& zipPath, const wxString& destinationFolder, const UnpackLimits& limits);
bool ExtractZip(const wxString& zipPath, const wxString& destinationFolder);

// Experiment documents ("*.qv6") in the folder and its sub-folders, hidden
// files not counted.
wxArrayString FindExperimentFiles(const wxString& folder);
bool HasExperimentFile(const wxString& folder);

// After a task whose experiment does not open: removes what a package may
// have put into the task folder, and the package beside it, so that the task
// is downloaded anew. The task's own files (exp_info, rt_info) and the
// participants' data files ("Task Data.txt", "Task Data 1.txt", ...) stay.
void RemoveUnpackedTask(const wxString& taskFolder);
