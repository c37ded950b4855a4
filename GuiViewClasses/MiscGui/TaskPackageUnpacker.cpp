/*
 * Unpacks a zip archive into a task folder, finds experiment files there and clears the folder
 * again. ExtractZip first reads the whole central directory into a list of entries, where a
 * refused entry keeps its place but has an empty path. It then drops duplicates and checks the
 * announced total, and only after that creates folders and files one by one. EntryWriter compares
 * each file's data with the size and checksum from the directory. A failure during writing ends
 * the extraction, and files finished before it stay in place.
 */
#include "GuiViewClasses/MiscGui/TaskPackageUnpacker.h"
#include "UserInterface/UtilityClasses/FileDescriptor.h"

#include "Cloud/ServiceSettings.h"

#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <vector>

namespace {

constexpr std::uint32_t kEndOfCentralDirectory = 0x06054b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kLocalHeader = 0x04034b50;
// These three sizes cover only the fixed part of each record; names, extra fields and comments of
// variable length follow it.
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
// The comment's length is a 16-bit field, so this bounds how far from the end of the file the end
// record can begin.
constexpr std::size_t kMaxCommentSize = 0xFFFF;
constexpr std::size_t kChunk = 1 << 20;
constexpr int kMadeOnUnix = 3;

// The files that the program itself keeps in a task folder; a package never
// replaces them.
const char* const kReservedNames[] = {"exp_info", "rt_info", "Task Data.txt"};

// Zip numbers are little-endian. Putting them together from bytes works on any host and at odd
// addresses: the bytes 0x50 0x4b give 0x4b50.
std::uint16_t Read16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Read32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Succeeds only with the full size: short reads are continued, interrupted ones repeated, and the
// end of the file is a failure. It reads at a given offset, so the descriptor's own position plays
// no part.
bool ReadAt(int fd, std::uint64_t offset, void* into, std::size_t size) {
  auto* out = static_cast<unsigned char*>(into);
  while (size > 0) {
    const ssize_t n = pread(fd, out, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    out += n;
    offset += static_cast<std::uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A write may accept only part of the data, so it goes on with the rest until all of it is written
// or an error occurs.
bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Sizes, checksum and method come from the central directory and not from the local header. An
// empty path is the mark by which later steps pass over an entry.
struct Entry {
  std::string rawName;
  std::string path;  // relative, '/'-separated; empty when refused
  bool isDirectory = false;
  std::uint16_t method = 0;
  std::uint32_t crc = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t size = 0;
  std::uint64_t localHeaderOffset = 0;
};

// The archive's table of contents, from its central directory; false when the
// file is not a zip archive this program reads.
bool ReadCentralDirectory(int fd, std::uint64_t fileSize, const UnpackLimits& limits, std::vector<Entry>& entries,
                          wxString& problem) {
  // This general text serves every plain `return false` below; the cases with a more exact reason
  // replace it first.
  problem = "it is not a readable zip archive";
  if (fileSize < kEndRecordSize) return false;
  // At most 22 + 65535 = 65557 bytes need searching, however large the archive is.
  const std::uint64_t tailSize = std::min<std::uint64_t>(fileSize, kEndRecordSize + kMaxCommentSize);
  std::vector<unsigned char> tail(tailSize);
  if (!ReadAt(fd, fileSize - tailSize, tail.data(), tail.size())) return false;
  const unsigned char* end = nullptr;
  // Searches backwards from the last position where a whole record fits. For a file of exactly 22
  // bytes the counter starts at 1 and the first index tried is 0.
  for (std::size_t i = tail.size() - kEndRecordSize + 1; i-- > 0;) {
    if (Read32(&tail[i]) == kEndOfCentralDirectory) {
      end = &tail[i];
      break;
    }
  }
  if (!end) return false;
  const std::uint16_t disk = Read16(end + 4), directoryDisk = Read16(end + 6);
  const std::uint16_t entriesHere = Read16(end + 8), entryCount = Read16(end + 10);
  const std::uint32_t directorySize = Read32(end + 12), directoryOffset = Read32(end + 16);
  // These maximum values are how the zip format says that the real numbers are in 64-bit records.
  if (entryCount == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) {
    problem = "archives in the 64-bit zip format are not supported";
    return false;
  }
  if (disk != 0 || directoryDisk != 0 || entriesHere != entryCount) {
    problem = "archives split over several files are not supported";
    return false;
  }
  if (entryCount > limits.maxEntries) {
    problem = wxString::Format("it has more than %zu entries", limits.maxEntries);
    return false;
  }
  // Widening to 64 bits before the addition keeps the sum of two 32-bit values from wrapping. The
  // test also bounds the buffer below by the real file size.
  if (std::uint64_t{directoryOffset} + directorySize > fileSize) return false;

  std::vector<unsigned char> directory(directorySize);
  if (directorySize > 0 && !ReadAt(fd, directoryOffset, directory.data(), directory.size())) return false;
  std::size_t at = 0;
  entries.reserve(entryCount);
  for (unsigned i = 0; i < entryCount; ++i) {
    // The fixed part must lie within the buffer before its fields are read, and the second test
    // does the same for the variable part. Together they keep `at` from passing the end.
    if (at + kCentralHeaderSize > directory.size() || Read32(&directory[at]) != kCentralHeader) return false;
    const unsigned char* h = &directory[at];
    const std::size_t nameLength = Read16(h + 28), extraLength = Read16(h + 30), commentLength = Read16(h + 32);
    if (at + kCentralHeaderSize + nameLength + extraLength + commentLength > directory.size()) return false;
    Entry entry;
    entry.rawName.assign(reinterpret_cast<const char*>(h + kCentralHeaderSize), nameLength);
    const int system = h[5];
    const std::uint16_t flags = Read16(h + 8);
    entry.method = Read16(h + 10);
    entry.crc = Read32(h + 16);
    entry.compressedSize = Read32(h + 20);
    entry.size = Read32(h + 24);
    const std::uint32_t external = Read32(h + 38);
    entry.localHeaderOffset = Read32(h + 42);
    at += kCentralHeaderSize + nameLength + extraLength + commentLength;

    EntryRefusal refusal = EntryRefusal::None;
    std::string path = SafeEntryPath(entry.rawName, &refusal);
    // Archives made on Unix keep the file mode in the upper 16 bits. A value of 0x81A40000 gives
    // 0x81A4, a regular file with mode 0644, and 0xA1FF would be a symbolic link. For other
    // systems the mode counts as unknown, so the type is 0.
    const unsigned mode = system == kMadeOnUnix ? external >> 16 : 0;
    const unsigned type = mode & S_IFMT;
    // Archivers mark folders in different ways, so any of three signs is enough: a trailing slash,
    // the Unix type or the DOS directory attribute 0x10.
    entry.isDirectory = (!entry.rawName.empty() && entry.rawName.back() == '/') || type == S_IFDIR ||
                        (external & 0x10) != 0;
    // Links, devices and the like are skipped. Type 0 passes, because it only means that the
    // archive gives no type.
    if (refusal == EntryRefusal::None && type != 0 && type != S_IFREG && type != S_IFDIR)
      refusal = EntryRefusal::NotAFile;
    if (refusal == EntryRefusal::None && (flags & 1) != 0) refusal = EntryRefusal::Encrypted;
    // Refusing one entry does not fail the archive. Only its path is cleared, and the remaining
    // entries are still unpacked.
    if (refusal != EntryRefusal::None) {
      wxLogVerbose("Skipped the zip entry '%s' (%d).", wxString::FromUTF8(entry.rawName), static_cast<int>(refusal));
      path.clear();
    }
    entry.path = std::move(path);
    entries.push_back(std::move(entry));
  }
  return true;
}

// Creates each missing folder of the relative path below the base; refuses to
// pass through anything that is not a real folder, a symbolic link included.
bool MakeFolders(const std::string& base, const std::string& relative, std::set<std::string>& known) {
  // For "a/b/c" the prefixes are "a", "a/b" and "a/b/c", so each parent exists before its child.
  // The caller passes no empty path, and the base itself is not created here.
  std::size_t from = 0;
  while (from <= relative.size()) {
    std::size_t slash = relative.find('/', from);
    if (slash == std::string::npos) slash = relative.size();
    const std::string prefix = relative.substr(0, slash);
    if (!known.count(prefix)) {
      const std::string full = base + "/" + prefix;
      // An existing name is accepted at first, and the lstat below decides whether it is a real
      // folder. lstat reports a link itself, where stat would report its target and let the path
      // leave the base.
      if (mkdir(full.c_str(), 0777) != 0 && errno != EEXIST) return false;
      struct stat info {};
      if (lstat(full.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
      // Folders already checked are remembered for the whole extraction, so files that share a
      // folder do not repeat the system calls.
      known.insert(prefix);
    }
    from = slash + 1;
  }
  return true;
}

// Uses the archive descriptor without owning it. One writer serves all entries so that its two
// buffers are allocated once, at the first entry with a valid header.
class EntryWriter {
 public:
  EntryWriter(int archive, std::uint64_t archiveSize) : m_archive(archive), m_archiveSize(archiveSize) {}

  // Copies the entry's data into the open output; false when the archive
  // cannot deliver exactly the data its directory announces.
  bool Copy(const Entry& entry, int out) {
    unsigned char header[kLocalHeaderSize];
    if (!ReadAt(m_archive, entry.localHeaderOffset, header, sizeof header) || Read32(header) != kLocalHeader)
      return false;
    // The local header has its own name and extra lengths, and the extra field can differ from the
    // one in the central directory. The start of the data must therefore be worked out from these.
    const std::uint64_t dataStart = entry.localHeaderOffset + kLocalHeaderSize + Read16(header + 26) +
                                    Read16(header + 28);
    if (dataStart + entry.compressedSize > m_archiveSize) return false;
    if (m_in.empty()) {
      m_in.resize(kChunk);
      m_out.resize(kChunk);
    }
    // Only stored and deflated data are handled; any other method makes the copy fail, and with it
    // the extraction.
    if (entry.method == 0) return CopyStored(entry, dataStart, out);
    if (entry.method == Z_DEFLATED) return Inflate(entry, dataStart, out);
    return false;
  }

 private:
  // Stored data is uncompressed, so both sizes must agree. The data is written while the checksum
  // is still being computed, so on false the output may already hold data, which the caller
  // removes.
  bool CopyStored(const Entry& entry, std::uint64_t at, int out) {
    if (entry.compressedSize != entry.size) return false;
    uLong crc = crc32(0, nullptr, 0);
    for (std::uint64_t left = entry.size; left > 0;) {
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, m_in.size()));
      if (!ReadAt(m_archive, at, m_in.data(), n) || !WriteAll(out, m_in.data(), n)) return false;
      crc = crc32(crc, m_in.data(), static_cast<uInt>(n));
      at += n;
      left -= n;
    }
    return crc == entry.crc;
  }

  bool Inflate(const Entry& entry, std::uint64_t at, int out) {
    z_stream z{};
    // Negative window bits ask zlib for raw deflate data, as zip entries carry it, without the
    // zlib header and trailer.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    uLong crc = crc32(0, nullptr, 0);
    std::uint64_t written = 0, left = entry.compressedSize;
    int status = Z_OK;
    bool ok = true;
    while (ok && status != Z_STREAM_END) {
      // New input is read only when zlib has used up the previous chunk, since refilling earlier
      // would overwrite bytes it still needs.
      if (z.avail_in == 0) {
        if (left == 0) {
          ok = false;
          break;
        }
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, m_in.size()));
        if (!ReadAt(m_archive, at, m_in.data(), n)) {
          ok = false;
          break;
        }
        at += n;
        left -= n;
        z.next_in = m_in.data();
        z.avail_in = static_cast<uInt>(n);
      }
      z.next_out = m_out.data();
      z.avail_out = static_cast<uInt>(m_out.size());
      status = inflate(&z, Z_NO_FLUSH);
      if (status != Z_OK && status != Z_STREAM_END) {
        ok = false;
        break;
      }
      // zlib lowers avail_out by what it wrote, so the difference is the output of this round. It
      // can be less than the full buffer.
      const std::size_t produced = m_out.size() - z.avail_out;
      written += produced;
      // More data than announced is a crafted entry: stop before it fills the disk.
      if (written > entry.size || !WriteAll(out, m_out.data(), produced)) {
        ok = false;
        break;
      }
      crc = crc32(crc, m_out.data(), static_cast<uInt>(produced));
    }
    // Failures inside the loop break out instead of returning, so zlib's memory is released on
    // every path after a successful start.
    inflateEnd(&z);
    // A stream can end properly and still be shorter than announced, so size and checksum are both
    // compared at the end.
    return ok && written == entry.size && crc == entry.crc;
  }

  int m_archive;
  std::uint64_t m_archiveSize;
  std::vector<unsigned char> m_in, m_out;
};

}  // namespace

// Rebuilds the name part by part, so "a//./b/" becomes "a/b". A ".." is refused and not resolved,
// and absolute names, backslashes, zero bytes and a colon in second place, as in "C:x", are
// refused before the split. A refusal returns an empty string; the reason is stored only if the
// caller passed a pointer for it.
std::string SafeEntryPath(const std::string& rawName, EntryRefusal* refusal) {
  auto refuse = [refusal](EntryRefusal why) {
    if (refusal) *refusal = why;
    return std::string();
  };
  if (refusal) *refusal = EntryRefusal::None;
  if (rawName.empty() || rawName.find('\0') != std::string::npos || rawName.find('\\') != std::string::npos ||
      rawName.front() == '/' || (rawName.size() >= 2 && rawName[1] == ':'))
    return refuse(EntryRefusal::UnsafeName);
  std::string path;
  std::size_t from = 0;
  while (from < rawName.size()) {
    std::size_t slash = rawName.find('/', from);
    if (slash == std::string::npos) slash = rawName.size();
    const std::string part = rawName.substr(from, slash - from);
    from = slash + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") return refuse(EntryRefusal::UnsafeName);
    if (!path.empty()) path += '/';
    path += part;
  }
  // Names made only of dots and slashes, such as "./", leave nothing to create.
  if (path.empty()) return refuse(EntryRefusal::UnsafeName);
  // The test uses the cleaned path, so "./exp_info" is caught too. Only the first part counts:
  // "exp_info/x" is refused, while "data/exp_info" passes because it lies in a subfolder.
  const std::string first = path.substr(0, path.find('/'));
  for (const char* reserved : kReservedNames)
    if (first == reserved) return refuse(EntryRefusal::ReservedName);
  return path;
}

// Without a config object the limits keep their defaults. Passing false avoids creating a config
// object just for this question.
UnpackLimits ReadUnpackLimits() {
  UnpackLimits limits;
  if (wxConfigBase* config = wxConfigBase::Get(false))
    limits.maxTotalBytes = ReadServiceSettings(*config).maxUnpackedPackageBytes;
  return limits;
}

bool ExtractZip(const wxString& zipPath, const wxString& destinationFolder) {
  return ExtractZip(zipPath, destinationFolder, ReadUnpackLimits());
}

// The destination folder has to exist already, as only folders below it are created. Existing
// files with the names of entries are overwritten.
bool ExtractZip(const wxString& zipPath, const wxString& destinationFolder, const UnpackLimits& limits) {
  FileDescriptor archive(open(zipPath.fn_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  // The checks use the open descriptor, so the type and size belong to the very file that is read
  // afterwards, even if the path is replaced meanwhile.
  if (archive.Get() < 0 || fstat(archive.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    wxLogError("Couldn't open the file '%s'.", zipPath);
    return false;
  }
  const auto archiveSize = static_cast<std::uint64_t>(info.st_size);

  std::vector<Entry> entries;
  wxString problem;
  if (!ReadCentralDirectory(archive.Get(), archiveSize, limits, entries, problem)) {
    wxLogError("Couldn't unpack the file '%s': %s.", zipPath, problem);
    return false;
  }
  std::set<std::string> names;
  std::uint64_t total = 0;
  for (Entry& entry : entries) {
    if (entry.path.empty()) continue;
    // The first entry with a given cleaned path wins, so "a/b" and "a//b" count as the same.
    // Clearing the path here also keeps the duplicate out of the total.
    if (!names.insert(entry.path).second) {
      wxLogVerbose("Skipped the second zip entry named '%s'.", wxString::FromUTF8(entry.rawName));
      entry.path.clear();
      continue;
    }
    total += entry.size;
  }
  // The total uses announced sizes and is checked before anything is written. It also holds for
  // the real data, because the copy fails as soon as an entry yields more than it announced.
  if (total > limits.maxTotalBytes) {
    wxLogError("Couldn't unpack the file '%s': it would take more than %llu bytes.", zipPath,
               static_cast<unsigned long long>(limits.maxTotalBytes));
    return false;
  }

  const std::string base(destinationFolder.fn_str());
  std::set<std::string> folders;
  EntryWriter writer(archive.Get(), archiveSize);
  for (const Entry& entry : entries) {
    if (entry.path.empty()) continue;
    const wxString shownPath = destinationFolder + "/" + wxString(entry.path.c_str(), *wxConvFileName);
    const std::size_t slash = entry.path.rfind('/');
    // A folder entry needs its whole path created, "a/b.txt" only "a", and a file at the top level
    // nothing. Archives often list files without separate entries for their folders, so the
    // parents are made here in any case.
    const std::string folder = entry.isDirectory ? entry.path
                               : slash == std::string::npos ? std::string()
                                                            : entry.path.substr(0, slash);
    if (!folder.empty() && !MakeFolders(base, folder, folders)) {
      wxLogError("Couldn't create the file '%s'.", shownPath);
      return false;
    }
    if (entry.isDirectory) continue;
    // MakeFolders has checked the folders on the way, and O_NOFOLLOW covers the last part: an
    // existing symbolic link with the file's name makes the open fail instead of sending the data
    // to its target.
    FileDescriptor out(
        open((base + "/" + entry.path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (out.Get() < 0) {
      wxLogError("Couldn't create the file '%s'.", shownPath);
      return false;
    }
    if (!writer.Copy(entry, out.Get())) {
      // A half-written or overlong entry is no file of the task.
      unlink((base + "/" + entry.path).c_str());
      wxLogError("Couldn't read the zip entry '%s'.", wxString::FromUTF8(entry.rawName));
      return false;
    }
    // Some write errors are reported only on closing, so the file counts as written only after
    // this succeeds.
    if (!out.Close()) {
      wxLogError("Couldn't create the file '%s'.", shownPath);
      return false;
    }
  }
  return true;
}

// Searches subfolders as well, since a package may have its files inside a folder of its own. A
// missing folder gives an empty list.
wxArrayString FindExperimentFiles(const wxString& folder) {
  wxArrayString found;
  if (wxDir::Exists(folder)) wxDir::GetAllFiles(folder, &found, "*.qv6", wxDIR_FILES | wxDIR_DIRS);
  return found;
}

bool HasExperimentFile(const wxString& folder) { return !FindExperimentFiles(folder).IsEmpty(); }

void RemoveUnpackedTask(const wxString& taskFolder) {
  namespace fs = std::filesystem;
  // The pattern must match the whole name, so "Task Data 2.txt" stays while "exp_info.bak" goes.
  // Only names at the top level are compared; a subfolder is removed with all it contains.
  static const std::regex kKept(R"(exp_info|rt_info|Task Data( [0-9]+)?\.txt)");
  std::error_code error;
  // remove_all takes a symbolic link away without following it.
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(taskFolder.fn_str().data()), error))
    if (!std::regex_match(entry.path().filename().string(), kKept)) fs::remove_all(entry.path(), error);
  // The package lies beside the folder and not in it: for a task folder "tasks/t1" this is
  // "tasks/t1.zip". The folder itself is kept.
  const wxString package = wxString::Format("%s.zip", taskFolder);
  if (wxFileExists(package)) wxRemoveFile(package);
}
