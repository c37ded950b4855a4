/*
 * Collects archive entries in memory and writes them out as one zip file: the local records with
 * their data first, then the central directory, then the end record. Adding a file computes its
 * checksum and its compressed bytes at once and appends an entry to one list, so an entry's index
 * is its order of adding. Writing walks that list without changing it, so one builder can write
 * several files. Names, modes and announced values go out unchecked, which lets a package
 * contradict itself.
 */
#pragma once
// Writes zip archives entry by entry with any raw name and attributes, so
// tests and benchmarks can make crafted packages that no zip tool would.
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testkit {

class ZipBuilder {
 public:
  // AddSymlink fills the first three members by position, so a new order here changes what a link
  // is written as.
  struct Options {
    bool deflate = true;
    unsigned unixMode = 0100644;  // regular file
    // Announced size in the directory; the real size when negative.
    long long announcedSize = -1;
    bool wrongCrc = false;  // the announced checksum does not match the data
  };

  void AddFile(const std::string& rawName, const std::string& data) { AddFile(rawName, data, Options{}); }
  void AddFile(const std::string& rawName, const std::string& data, const Options& options) {
    Entry e;
    e.name = rawName;
    e.crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()),
                                             static_cast<uInt>(data.size())));
    // Flipping the lowest bit gives a different checksum for any data.
    if (options.wrongCrc) e.crc ^= 1;
    // Zero counts as an announced size too. The value goes into the local header and the directory
    // alike, while the compressed size still comes from the bytes in the entry.
    e.size = options.announcedSize >= 0 ? static_cast<std::uint32_t>(options.announcedSize)
                                        : static_cast<std::uint32_t>(data.size());
    e.mode = options.unixMode;
    e.method = options.deflate ? 8 : 0;
    e.data = options.deflate ? Deflate(data) : data;
    m_entries.push_back(std::move(e));
  }
  // Checksum, sizes and method stay zero. The name is taken raw, so the closing slash that marks a
  // folder in a zip must come from the caller.
  void AddFolder(const std::string& rawName) {
    Entry e;
    e.name = rawName;
    e.mode = 040755;
    m_entries.push_back(std::move(e));
  }
  // An entry of the central directory, under its own name, that points at the
  // local header and data of an earlier entry, as no zip tool writes it.
  void AddAlias(const std::string& rawName, std::size_t ofEntry) {
    // Throws when the index is not yet in the list, so an alias can only point back. The copy
    // keeps checksum, sizes and method equal to those in the shared local header.
    Entry e = m_entries.at(ofEntry);
    e.name = rawName;
    e.aliasOf = static_cast<long>(ofEntry);
    m_entries.push_back(std::move(e));
  }
  void AddSymlink(const std::string& rawName, const std::string& target) {
    AddFile(rawName, target, Options{false, 0120777, -1});
  }

  void Write(const std::string& path) const {
    std::string out, directory;
    std::vector<std::uint32_t> offsets;
    for (const Entry& e : m_entries) {
      // Taken before the local record is appended. After a first entry "a" with 3 stored bytes,
      // the next offset is 30 + 1 + 3 = 34. Aliases get a slot too, so indexes match the entry
      // list.
      const std::uint32_t offset =
          e.aliasOf >= 0 ? offsets.at(static_cast<std::size_t>(e.aliasOf)) : static_cast<std::uint32_t>(out.size());
      offsets.push_back(offset);
      if (e.aliasOf < 0) WriteLocal(out, e);

      Put32(directory, 0x02014b50);
      Put16(directory, 0x031E);  // made on Unix
      Put16(directory, 20);
      Put16(directory, 0);
      Put16(directory, e.method);
      Put16(directory, 0);
      Put16(directory, 0x21);
      Put32(directory, e.crc);
      Put32(directory, static_cast<std::uint32_t>(e.data.size()));
      Put32(directory, e.size);
      Put16(directory, static_cast<std::uint16_t>(e.name.size()));
      Put16(directory, 0);
      Put16(directory, 0);
      Put16(directory, 0);
      Put16(directory, 0);
      // The Unix mode belongs in the upper half of the external attributes: 0100644 becomes
      // 0x81A40000.
      Put32(directory, e.mode << 16);
      Put32(directory, offset);
      directory += e.name;
    }
    const std::uint32_t directoryOffset = static_cast<std::uint32_t>(out.size());
    out += directory;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<std::uint16_t>(m_entries.size()));
    Put16(out, static_cast<std::uint16_t>(m_entries.size()));
    Put32(out, static_cast<std::uint32_t>(directory.size()));
    Put32(out, directoryOffset);
    Put16(out, 0);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.write(out.data(), static_cast<std::streamsize>(out.size()))) throw std::runtime_error("cannot write " + path);
  }

  static std::string Deflate(const std::string& data) {
    z_stream z{};
    // Negative window bits give a raw deflate stream without zlib's header and trailer, the form
    // zip entries hold.
    if (deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflate");
    // The bound leaves room for the whole stream, so a single finishing call is enough; the string
    // is cut to the real length afterwards.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
  }

 private:
  struct Entry {
    std::string name, data;
    std::uint32_t crc = 0, size = 0, mode = 0;
    std::uint16_t method = 0;
    long aliasOf = -1;
  };
  static void WriteLocal(std::string& out, const Entry& e) {
    Put32(out, 0x04034b50);
    Put16(out, 20);
    Put16(out, 0);
    Put16(out, e.method);
    Put16(out, 0);
    Put16(out, 0x21);
    Put32(out, e.crc);
    Put32(out, static_cast<std::uint32_t>(e.data.size()));
    Put32(out, e.size);
    Put16(out, static_cast<std::uint16_t>(e.name.size()));
    Put16(out, 0);
    out += e.name;
    out += e.data;
  }
  // Zip numbers are little-endian; shifting makes the order independent of the host, so 0x1234
  // gives the bytes 34 12.
  static void Put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
  }
  static void Put32(std::string& s, std::uint32_t v) {
    Put16(s, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(s, static_cast<std::uint16_t>(v >> 16));
  }
  std::vector<Entry> m_entries;
};

}  // namespace testkit
