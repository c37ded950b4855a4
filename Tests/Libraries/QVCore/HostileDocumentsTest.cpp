// Damaged documents of every kind: each is refused with a message or opens
// into an experiment that saves again, without a crash, a hang or an
// allocation sized by a damaged count rather than by the file.
#include "Kit/TempFolder.h"
#include "QVDocumentFormat.h"
#include "QVException.h"
#include "RichExperiment.h"

#include <QDataStream>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <random>

#if !defined(__SANITIZE_ADDRESS__)
// The largest single allocation while a document is read, seen through the
// C allocator that Qt, wx and operator new all end in. The sanitizer build
// bounds allocations itself instead (max_allocation_size_mb).
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* pointer, std::size_t size);

namespace {
std::atomic<bool> g_watching{false};
std::atomic<std::size_t> g_largest{0};
void Note(std::size_t size) {
  if (!g_watching) return;
  std::size_t seen = g_largest;
  while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
  }
}
}  // namespace

extern "C" void* malloc(std::size_t size) {
  Note(size);
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
  Note(count * size);
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* pointer, std::size_t size) {
  Note(size);
  return __libc_realloc(pointer, size);
}
#endif

using namespace Quorvel;
using namespace modeltest;

namespace {

struct Envelope {
  QByteArray file;
  QByteArray body;
};

Envelope RichDocument(const testkit::TempFolder& folder) {
  QVExperiment experiment;
  FillEveryField(experiment);
  experiment.SaveToFile(folder.Sub("rich.qv6"));
  const std::string bytes = testkit::ReadFile(folder.Sub("rich.qv6"));
  Envelope envelope;
  envelope.file = QByteArray(bytes.data(), static_cast<int>(bytes.size()));
  QDataStream in(envelope.file);
  quint32 magic = 0, version = 0;
  in >> magic >> version >> envelope.body;
  return envelope;
}

// Opens the bytes; an opened experiment must save and open again.
void ExpectRefusedOrReopenable(const testkit::TempFolder& folder, const QByteArray& bytes) {
  const std::string path = folder.Sub("hostile.qv6");
  testkit::WriteFile(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  QVExperiment experiment;
  bool opened = false;
#if !defined(__SANITIZE_ADDRESS__)
  g_largest = 0;
  g_watching = true;
#endif
  try {
    experiment.LoadFromFile(path);
    opened = true;
  } catch (const QuorvelSDK::QVException& refused) {
    EXPECT_FALSE(refused.GetMessage().empty());
  }
#if !defined(__SANITIZE_ADDRESS__)
  g_watching = false;
  // The file and the body are held at once; wx strings take twice the
  // bytes of the stored ones; small fixed buffers come on top.
  EXPECT_LE(g_largest.load(), 2 * static_cast<std::size_t>(bytes.size()) + 65536);
#endif
  if (!opened) return;
  experiment.SaveToFile(folder.Sub("saved again.qv6"));
  QVExperiment reopened;
  EXPECT_NO_THROW(reopened.LoadFromFile(folder.Sub("saved again.qv6")));
}

}  // namespace

TEST(HostileDocuments, EveryTruncationIsRefusedOrOpens) {
  testkit::TempFolder folder;
  const Envelope rich = RichDocument(folder);
  for (int length = 0; length < rich.file.size(); ++length) {
    SCOPED_TRACE(length);
    ExpectRefusedOrReopenable(folder, rich.file.left(length));
  }
  // The body cut short under a matching checksum reaches every reader.
  for (int length = 0; length < rich.body.size(); ++length) {
    SCOPED_TRACE(length);
    ExpectRefusedOrReopenable(folder, QVDocumentFormat::Envelope(rich.body.left(length)));
    if (HasFailure()) return;
  }
}

TEST(HostileDocuments, SeededByteFlipsAreRefusedOrOpen) {
  testkit::TempFolder folder;
  const Envelope rich = RichDocument(folder);
  std::mt19937 random(20240612);
  for (int flip = 0; flip < 1000; ++flip) {
    SCOPED_TRACE(flip);
    QByteArray file = rich.file;
    QByteArray body = rich.body;
    const int filePosition = static_cast<int>(random() % static_cast<unsigned>(file.size()));
    const int bodyPosition = static_cast<int>(random() % static_cast<unsigned>(body.size()));
    const char mask = static_cast<char>(1 + random() % 255);
    file[filePosition] = static_cast<char>(file[filePosition] ^ mask);
    body[bodyPosition] = static_cast<char>(body[bodyPosition] ^ mask);
    ExpectRefusedOrReopenable(folder, file);
    ExpectRefusedOrReopenable(folder, QVDocumentFormat::Envelope(body));
    if (HasFailure()) return;
  }
}

// A huge count or length at every place of the body, under a matching
// checksum: each reader must check it before it allocates.
TEST(HostileDocuments, HugeValuesAtEveryPlaceAreRefusedOrOpen) {
  testkit::TempFolder folder;
  const Envelope rich = RichDocument(folder);
  for (int position = 0; position + 4 <= rich.body.size(); ++position) {
    SCOPED_TRACE(position);
    QByteArray body = rich.body;
    body.replace(position, 4, QByteArray("\x7f\xff\xff\xf0", 4));
    ExpectRefusedOrReopenable(folder, QVDocumentFormat::Envelope(body));
    if (HasFailure()) return;
  }
}
