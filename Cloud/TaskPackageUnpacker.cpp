#include "Cloud/TaskPackageUnpacker.h"
#include "Cloud/TaskFolderNames.h"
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

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::uint32_t kEndOfCentralDirectory = 0x06054b50;
constexpr std::uint32_t kZip64EndLocator = 0x07064b50;
constexpr std::uint32_t kZip64EndOfCentralDirectory = 0x06064b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kZip64LocatorSize = 20;
constexpr std::size_t kZip64EndRecordSize = 56;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kMaxCommentSize = 0xFFFF;
constexpr std::size_t kChunk = 1 << 20;
constexpr int kMadeOnUnix = 3;

std::uint16_t Read16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Read32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t Read64(const unsigned char* p) { return Read32(p) | (std::uint64_t{Read32(p + 4)} << 32); }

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

// False with errno set when the data could not all be written.
bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

struct Entry {
  std::string rawName;
  std::string path;  // relative, '/'-separated; empty when refused
  bool isDirectory = false;
  std::uint16_t method = 0;
  std::uint32_t crc = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t size = 0;
  std::uint64_t localHeaderOffset = 0;
  std::uint64_t dataStart = 0;
};

// A zip64 archive announces itself with a locator right before the end
// record; the 16- and 32-bit fields of the end record are then only markers.
bool RefuseZip64(int fd, std::uint64_t endRecordOffset, const UnpackLimits& limits, wxString& problem) {
  unsigned char locator[kZip64LocatorSize];
  if (endRecordOffset < kZip64LocatorSize ||
      !ReadAt(fd, endRecordOffset - kZip64LocatorSize, locator, sizeof locator) ||
      Read32(locator) != kZip64EndLocator)
    return false;
  problem = "archives in the 64-bit zip format are not supported";
  unsigned char record[kZip64EndRecordSize];
  if (ReadAt(fd, Read64(locator + 8), record, sizeof record) && Read32(record) == kZip64EndOfCentralDirectory &&
      Read64(record + 32) > limits.maxEntries)
    problem = wxString::Format("it has more than %zu entries", limits.maxEntries);
  return true;
}

// The archive's table of contents, from its central directory; false when the
// file is not a zip archive this program reads.
bool ReadCentralDirectory(int fd, std::uint64_t fileSize, const UnpackLimits& limits, std::vector<Entry>& entries,
                          wxString& problem) {
  problem = "it is not a readable zip archive";
  if (fileSize < kEndRecordSize) return false;
  const std::uint64_t tailSize = std::min<std::uint64_t>(fileSize, kEndRecordSize + kMaxCommentSize);
  std::vector<unsigned char> tail(tailSize);
  if (!ReadAt(fd, fileSize - tailSize, tail.data(), tail.size())) return false;
  std::size_t endAt = tail.size();
  for (std::size_t i = tail.size() - kEndRecordSize + 1; i-- > 0;) {
    if (Read32(&tail[i]) == kEndOfCentralDirectory) {
      endAt = i;
      break;
    }
  }
  if (endAt == tail.size()) return false;
  if (RefuseZip64(fd, fileSize - tailSize + endAt, limits, problem)) return false;
  const unsigned char* end = &tail[endAt];
  const std::uint16_t disk = Read16(end + 4), directoryDisk = Read16(end + 6);
  const std::uint16_t entriesHere = Read16(end + 8), entryCount = Read16(end + 10);
  const std::uint32_t directorySize = Read32(end + 12), directoryOffset = Read32(end + 16);
  if (disk != 0 || directoryDisk != 0 || entriesHere != entryCount) {
    problem = "archives split over several files are not supported";
    return false;
  }
  if (entryCount > limits.maxEntries) {
    problem = wxString::Format("it has more than %zu entries", limits.maxEntries);
    return false;
  }
  if (std::uint64_t{directoryOffset} + directorySize > fileSize) return false;

  std::vector<unsigned char> directory(directorySize);
  if (directorySize > 0 && !ReadAt(fd, directoryOffset, directory.data(), directory.size())) return false;
  std::size_t at = 0;
  entries.reserve(entryCount);
  for (unsigned i = 0; i < entryCount; ++i) {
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
    const unsigned mode = system == kMadeOnUnix ? external >> 16 : 0;
    const unsigned type = mode & S_IFMT;
    entry.isDirectory = (!entry.rawName.empty() && entry.rawName.back() == '/') || type == S_IFDIR ||
                        (external & 0x10) != 0;
    if (refusal == EntryRefusal::None && type != 0 && type != S_IFREG && type != S_IFDIR)
      refusal = EntryRefusal::NotAFile;
    if (refusal == EntryRefusal::None && (flags & 1) != 0) refusal = EntryRefusal::Encrypted;
    if (refusal != EntryRefusal::None) {
      wxLogVerbose("Skipped the zip entry '%s' (%d).", wxString::FromUTF8(entry.rawName), static_cast<int>(refusal));
      path.clear();
    }
    entry.path = std::move(path);
    entries.push_back(std::move(entry));
  }
  return true;
}

// Where each entry's data starts, from its local header; false with the entry
// when a header cannot be read or its data runs past the archive's end.
bool ReadLocalHeaders(int fd, std::uint64_t fileSize, std::vector<Entry>& entries, const Entry*& unreadable) {
  for (Entry& entry : entries) {
    if (entry.path.empty()) continue;
    unsigned char header[kLocalHeaderSize];
    if (!ReadAt(fd, entry.localHeaderOffset, header, sizeof header) || Read32(header) != kLocalHeader) {
      unreadable = &entry;
      return false;
    }
    entry.dataStart = entry.localHeaderOffset + kLocalHeaderSize + Read16(header + 26) + Read16(header + 28);
    if (entry.dataStart + entry.compressedSize > fileSize) {
      unreadable = &entry;
      return false;
    }
  }
  return true;
}

// Each entry's local header and data must lie apart from every other's: shared
// data would let a small package unpack into many copies of one large stream.
bool EntriesOverlap(const std::vector<Entry>& entries) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
  spans.reserve(entries.size());
  for (const Entry& entry : entries)
    if (!entry.path.empty()) spans.emplace_back(entry.localHeaderOffset, entry.dataStart + entry.compressedSize);
  std::sort(spans.begin(), spans.end());
  for (std::size_t i = 1; i < spans.size(); ++i)
    if (spans[i].first < spans[i - 1].second) return true;
  return false;
}

// The files and folders of a package, each name once: a node per path, found
// by its parent and its last part. The names are views into the entries'
// paths, so the tree costs memory linear in the names however deep they go.
class PathTree {
 public:
  static constexpr std::size_t kRoot = 0;
  struct Node {
    std::size_t parent;
    std::string_view path;  // relative to the destination folder
    bool isFile;
    bool made = false;  // created or found as a real folder
  };

  PathTree() : m_nodes{{kRoot, {}, false, true}} {}

  // Adds the entry's folders and, for a file, the file itself. The node is
  // the entry's folder or file; kRoot with no problem for a file whose name
  // came before (the first one stays). False with the problem when a bound is
  // passed or a name would be both a file and a folder.
  bool Add(const Entry& entry, const UnpackLimits& limits, std::size_t& node, wxString& problem) {
    const std::string_view path(entry.path);
    const std::size_t depth =
        static_cast<std::size_t>(std::count(path.begin(), path.end(), '/')) + (entry.isDirectory ? 1 : 0);
    if (depth > limits.maxFolderDepth) {
      problem = wxString::Format("its folders are nested more than %zu deep", limits.maxFolderDepth);
      return false;
    }
    node = kRoot;
    for (std::size_t from = 0; from <= path.size();) {
      std::size_t slash = path.find('/', from);
      if (slash == std::string_view::npos) slash = path.size();
      const bool last = slash == path.size();
      const bool isFile = last && !entry.isDirectory;
      if (slash - from > NAME_MAX) {
        problem = "it has a name longer than the file system takes";
        return false;
      }
      const auto [child, added] = m_children.try_emplace(Key{node, path.substr(from, slash - from)}, m_nodes.size());
      if (added) {
        if (!isFile && ++m_folders > limits.maxFolders) {
          problem = wxString::Format("it has more than %zu folders", limits.maxFolders);
          return false;
        }
        m_nodes.push_back({node, path.substr(0, slash), isFile});
      } else if (m_nodes[child->second].isFile || isFile) {
        if (isFile && m_nodes[child->second].isFile) {
          node = kRoot;  // a second entry of the same name
          return true;
        }
        problem = wxString::Format("'%s' is both a file and a folder in it", wxString::FromUTF8(path.data(), slash));
        return false;
      }
      node = child->second;
      from = slash + 1;
    }
    return true;
  }

  Node& operator[](std::size_t node) { return m_nodes[node]; }

 private:
  struct Key {
    std::size_t parent;
    std::string_view name;
    bool operator==(const Key& other) const { return parent == other.parent && name == other.name; }
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return std::hash<std::string_view>()(key.name) ^ (key.parent * 0x9E3779B97F4A7C15ull);
    }
  };
  std::vector<Node> m_nodes;
  std::unordered_map<Key, std::size_t, KeyHash> m_children;
  std::size_t m_folders = 0;
};

// What an unpacking has put into the destination folder; unless it is kept,
// it is taken away again, files first, then the folders it made, deepest first.
class WrittenPaths {
 public:
  explicit WrittenPaths(std::string base) : m_base(std::move(base)) {}
  ~WrittenPaths() {
    if (m_kept) return;
    for (auto file = m_files.rbegin(); file != m_files.rend(); ++file) unlink(Full(*file).c_str());
    for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder) rmdir(Full(*folder).c_str());
  }
  WrittenPaths(const WrittenPaths&) = delete;
  WrittenPaths& operator=(const WrittenPaths&) = delete;

  std::string Full(std::string_view path) const { return m_base + "/" + std::string(path); }
  void AddFile(std::string_view path) { m_files.push_back(path); }
  void AddFolder(std::string_view path) { m_folders.push_back(path); }
  void Keep() { m_kept = true; }

 private:
  std::string m_base;
  std::vector<std::string_view> m_files, m_folders;
  bool m_kept = false;
};

// Creates the folder and each missing one above it; refuses to pass through
// anything that is not a real folder, a symbolic link included.
bool MakeFolder(PathTree& tree, std::size_t node, WrittenPaths& written) {
  if (tree[node].made) return true;
  if (!MakeFolder(tree, tree[node].parent, written)) return false;
  const std::string full = written.Full(tree[node].path);
  if (mkdir(full.c_str(), 0777) == 0)
    written.AddFolder(tree[node].path);
  else if (errno != EEXIST)
    return false;
  struct stat info {};
  if (lstat(full.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  tree[node].made = true;
  return true;
}

enum class FileResult { Done, CreateFailed, BadData, WriteFailed, GivenUp };

// How the writing of one file ended. Only the worker that took the file
// writes it; it is read once every worker is done.
struct FileOutcome {
  FileResult result = FileResult::Done;
  int error = 0;         // errno of CreateFailed and WriteFailed
  bool created = false;  // the file is there, and goes again after a failure
};

// Hands the files of a package to the workers in the package's order and
// keeps the first one that failed. Every file before it is written to its end
// and the ones after it are given up, so the failure reported is the one an
// unpacking in order would meet first, however the workers ran.
class FileQueue {
 public:
  static constexpr std::size_t kNone = SIZE_MAX;

  explicit FileQueue(std::size_t count) : m_count(count) {}

  bool Take(std::size_t& position) {
    position = m_next.fetch_add(1);
    return position < m_count && position < m_firstFailed.load();
  }
  bool GivenUp(std::size_t position) const { return position > m_firstFailed.load(std::memory_order_relaxed); }
  void Failed(std::size_t position) {
    std::size_t first = m_firstFailed.load();
    while (position < first && !m_firstFailed.compare_exchange_weak(first, position)) {
    }
  }
  std::size_t FirstFailed() const { return m_firstFailed.load(); }

 private:
  const std::size_t m_count;
  std::atomic<std::size_t> m_next{0};
  std::atomic<std::size_t> m_firstFailed{kNone};
};

// Copies entries' data from the archive into files: one read and one write
// per chunk, a file smaller than a chunk in a single write. Each worker has
// its own, with its own buffers.
class EntryWriter {
 public:
  explicit EntryWriter(int archive) : m_archive(archive) {}

  // Copies the entry's data into the open output: BadData when the archive
  // cannot deliver exactly the data its directory announces, WriteFailed
  // (with WriteError) when the output does not take it, GivenUp when asked to
  // stop between chunks.
  FileResult Copy(const Entry& entry, int out, const std::function<bool()>& givenUp) {
    if (entry.method == 0) return CopyStored(entry, out, givenUp);
    if (entry.method == Z_DEFLATED) return Inflate(entry, out, givenUp);
    return FileResult::BadData;
  }
  int WriteError() const { return m_writeError; }

 private:
  static std::size_t ChunkFor(std::uint64_t size) { return static_cast<std::size_t>(std::min<std::uint64_t>(size, kChunk)); }

  FileResult CopyStored(const Entry& entry, int out, const std::function<bool()>& givenUp) {
    if (entry.compressedSize != entry.size) return FileResult::BadData;
    m_in.resize(ChunkFor(entry.size));
    uLong crc = crc32(0, nullptr, 0);
    std::uint64_t at = entry.dataStart;
    for (std::uint64_t left = entry.size; left > 0;) {
      const std::size_t n = ChunkFor(left);
      if (!ReadAt(m_archive, at, m_in.data(), n)) return FileResult::BadData;
      if (givenUp()) return FileResult::GivenUp;
      if (!WriteAll(out, m_in.data(), n)) return WriteFailed();
      crc = crc32(crc, m_in.data(), static_cast<uInt>(n));
      at += n;
      left -= n;
    }
    return crc == entry.crc ? FileResult::Done : FileResult::BadData;
  }

  FileResult Inflate(const Entry& entry, int out, const std::function<bool()>& givenUp) {
    // Room for a byte more than announced: a crafted entry shows in its first
    // buffer, before any of it is written.
    m_out.resize(ChunkFor(entry.size + 1));
    m_in.resize(ChunkFor(std::max<std::uint64_t>(entry.compressedSize, 1)));
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return FileResult::BadData;
    uLong crc = crc32(0, nullptr, 0);
    std::uint64_t at = entry.dataStart, written = 0, left = entry.compressedSize;
    int status = Z_OK;
    FileResult result = FileResult::Done;
    while (result == FileResult::Done && status != Z_STREAM_END) {
      z.next_out = m_out.data();
      z.avail_out = static_cast<uInt>(m_out.size());
      while (z.avail_out > 0 && status != Z_STREAM_END) {
        if (z.avail_in == 0) {
          const std::size_t n = ChunkFor(left);
          if (n == 0 || !ReadAt(m_archive, at, m_in.data(), n)) {
            result = FileResult::BadData;
            break;
          }
          at += n;
          left -= n;
          z.next_in = m_in.data();
          z.avail_in = static_cast<uInt>(n);
        }
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
          result = FileResult::BadData;
          break;
        }
      }
      if (result != FileResult::Done) break;
      const std::size_t produced = m_out.size() - z.avail_out;
      written += produced;
      // More data than announced is a crafted entry: stop before it fills the disk.
      if (written > entry.size) {
        result = FileResult::BadData;
      } else if (givenUp()) {
        result = FileResult::GivenUp;
      } else if (!WriteAll(out, m_out.data(), produced)) {
        result = WriteFailed();
      } else {
        crc = crc32(crc, m_out.data(), static_cast<uInt>(produced));
      }
    }
    inflateEnd(&z);
    if (result != FileResult::Done) return result;
    return written == entry.size && crc == entry.crc ? FileResult::Done : FileResult::BadData;
  }

  FileResult WriteFailed() {
    m_writeError = errno;
    return FileResult::WriteFailed;
  }

  int m_archive;
  int m_writeError = 0;
  std::vector<unsigned char> m_in, m_out;
};

// Creates the file (its folder is there) and writes the entry's data into it.
// A file already there is no file of this package: it is never opened, so a
// failure that takes away what the unpacking created cannot take it too.
void WriteFile(const Entry& entry, const std::string& fullPath, EntryWriter& writer,
               const std::function<bool()>& givenUp, FileOutcome& outcome) {
  FileDescriptor out(open(fullPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (out.Get() < 0) {
    outcome = {FileResult::CreateFailed, errno, false};
    return;
  }
  outcome.created = true;
  outcome.result = writer.Copy(entry, out.Get(), givenUp);
  if (outcome.result == FileResult::WriteFailed) outcome.error = writer.WriteError();
  if (outcome.result == FileResult::Done && !out.Close()) {
    outcome.result = FileResult::WriteFailed;
    outcome.error = errno;
  }
}

// Each worker holds up to two chunks; this many already unpack several times
// faster than a single one without taking every core of a large machine.
constexpr std::size_t kMaxWorkers = 8;

// Writes the files, one worker per core: each takes the next file from the
// queue and alone touches it and its outcome until all are joined.
void WriteFiles(int archive, const std::vector<Entry>& entries, const std::vector<std::size_t>& files,
                const WrittenPaths& written, std::vector<FileOutcome>& outcomes, FileQueue& queue) {
  auto work = [&] {
    EntryWriter writer(archive);
    for (std::size_t position; queue.Take(position);) {
      const Entry& entry = entries[files[position]];
      FileOutcome& outcome = outcomes[position];
      try {
        WriteFile(entry, written.Full(entry.path), writer, [&] { return queue.GivenUp(position); }, outcome);
      } catch (const std::bad_alloc&) {
        outcome.result = FileResult::WriteFailed;
        outcome.error = ENOMEM;
      }
      if (outcome.result != FileResult::Done) queue.Failed(position);
    }
  };
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t workers = std::min({cores, kMaxWorkers, files.size()});
  std::vector<std::thread> helpers;
  helpers.reserve(workers);
  for (std::size_t i = 1; i < workers; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer workers still write every file
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
}

void LogWriteFailure(const wxString& shownPath, int error) {
  wxLogError("Couldn't write the file '%s' to the disk: %s.", shownPath, wxString::FromUTF8(std::strerror(error)));
}

void LogCreateFailure(const wxString& shownPath, int error) {
  if (error == ENOSPC || error == EDQUOT)
    LogWriteFailure(shownPath, error);
  else
    wxLogError("Couldn't create the file '%s'.", shownPath);
}

wxString ShownPath(const wxString& destinationFolder, const Entry& entry) {
  return destinationFolder + "/" + wxString(entry.path.c_str(), *wxConvFileName);
}

}  // namespace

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
    const std::string_view part = std::string_view(rawName).substr(from, slash - from);
    from = slash + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") return refuse(EntryRefusal::UnsafeName);
    if (!path.empty()) path += '/';
    path += part;
  }
  if (path.empty()) return refuse(EntryRefusal::UnsafeName);
  // The files that the program itself keeps in a task folder; a package never
  // replaces them.
  if (IsTaskOwnFileName(path.substr(0, path.find('/')))) return refuse(EntryRefusal::ReservedName);
  return path;
}

UnpackLimits ReadUnpackLimits() {
  UnpackLimits limits;
  if (wxConfigBase* config = wxConfigBase::Get(false))
    limits.maxTotalBytes = ReadServiceSettings(*config).maxUnpackedPackageBytes;
  return limits;
}

bool ExtractZip(const wxString& zipPath, const wxString& destinationFolder) {
  return ExtractZip(zipPath, destinationFolder, ReadUnpackLimits());
}

bool ExtractZip(const wxString& zipPath, const wxString& destinationFolder, const UnpackLimits& limits) {
  FileDescriptor archive(open(zipPath.fn_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (archive.Get() < 0 || fstat(archive.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    wxLogError("Couldn't open the file '%s'.", zipPath);
    return false;
  }
  const auto archiveSize = static_cast<std::uint64_t>(info.st_size);
  auto refuse = [&zipPath](const wxString& problem) {
    wxLogError("Couldn't unpack the file '%s': %s.", zipPath, problem);
    return false;
  };

  // Everything that can refuse the package as a whole is checked before the
  // first byte is written.
  std::vector<Entry> entries;
  wxString problem;
  if (!ReadCentralDirectory(archive.Get(), archiveSize, limits, entries, problem)) return refuse(problem);
  const std::string base(destinationFolder.fn_str());
  PathTree tree;
  std::vector<std::size_t> nodes(entries.size(), PathTree::kRoot);
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Entry& entry = entries[i];
    if (entry.path.empty()) continue;
    if (base.size() + 1 + entry.path.size() >= PATH_MAX) return refuse("it has a name longer than the file system takes");
    if (!tree.Add(entry, limits, nodes[i], problem)) return refuse(problem);
    if (nodes[i] == PathTree::kRoot) {
      wxLogVerbose("Skipped the second zip entry named '%s'.", wxString::FromUTF8(entry.rawName));
      entry.path.clear();
      continue;
    }
    total += entry.size;
  }
  if (total > limits.maxTotalBytes)
    return refuse(wxString::Format("it would take more than %llu bytes",
                                   static_cast<unsigned long long>(limits.maxTotalBytes)));
  const Entry* unreadable = nullptr;
  if (!ReadLocalHeaders(archive.Get(), archiveSize, entries, unreadable)) {
    wxLogError("Couldn't read the zip entry '%s'.", wxString::FromUTF8(unreadable->rawName));
    return false;
  }
  if (EntriesOverlap(entries)) return refuse("its entries share their data");

  // Folders first, in the package's order, up to the first that cannot be
  // made; then the files before it, in parallel.
  WrittenPaths written(base);
  std::vector<std::size_t> files;
  const Entry* folderFailed = nullptr;
  int folderError = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    if (entry.path.empty()) continue;
    if (!MakeFolder(tree, entry.isDirectory ? nodes[i] : tree[nodes[i]].parent, written)) {
      folderError = errno;
      folderFailed = &entry;
      break;
    }
    if (!entry.isDirectory) files.push_back(i);
  }
  std::vector<FileOutcome> outcomes(files.size());
  FileQueue queue(files.size());
  WriteFiles(archive.Get(), entries, files, written, outcomes, queue);
  for (std::size_t position = 0; position < files.size(); ++position)
    if (outcomes[position].created) written.AddFile(entries[files[position]].path);

  if (const std::size_t failed = queue.FirstFailed(); failed != FileQueue::kNone) {
    const Entry& entry = entries[files[failed]];
    const FileOutcome& outcome = outcomes[failed];
    switch (outcome.result) {
      case FileResult::CreateFailed:
        LogCreateFailure(ShownPath(destinationFolder, entry), outcome.error);
        break;
      case FileResult::BadData:
        wxLogError("Couldn't read the zip entry '%s'.", wxString::FromUTF8(entry.rawName));
        break;
      case FileResult::WriteFailed:
        LogWriteFailure(ShownPath(destinationFolder, entry), outcome.error);
        break;
      case FileResult::Done:
      case FileResult::GivenUp:
        break;
    }
    return false;
  }
  if (folderFailed) {
    LogCreateFailure(ShownPath(destinationFolder, *folderFailed), folderError);
    return false;
  }
  written.Keep();
  return true;
}

wxArrayString FindExperimentFiles(const wxString& folder) {
  wxArrayString found;
  if (wxDir::Exists(folder)) wxDir::GetAllFiles(folder, &found, "*.qv6", wxDIR_FILES | wxDIR_DIRS);
  return found;
}

bool HasExperimentFile(const wxString& folder) { return !FindExperimentFiles(folder).IsEmpty(); }

void RemoveUnpackedTask(const wxString& taskFolder) {
  namespace fs = std::filesystem;
  std::error_code error;
  // remove_all takes a symbolic link away without following it.
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(taskFolder.fn_str().data()), error))
    if (!IsTaskOwnFileName(entry.path().filename().string())) fs::remove_all(entry.path(), error);
  const wxString package = wxString::Format("%s.zip", taskFolder);
  if (wxFileExists(package)) wxRemoveFile(package);
}
