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
#include <functional>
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

namespace {

// A body taken apart: the experiment record and each element record.
struct Records {
  QByteArray experiment;
  std::vector<std::pair<qint32, QByteArray>> elements;

  static Records Of(const QByteArray& body) {
    Records records;
    QDataStream in(body);
    qint32 count = 0;
    in >> records.experiment >> count;
    for (qint32 i = 0; i < count; ++i) {
      qint32 type = 0;
      QByteArray fields;
      in >> type >> fields;
      records.elements.emplace_back(type, fields);
    }
    return records;
  }

  // The element record of that name.
  QByteArray& Named(const QString& name) {
    for (auto& element : elements) {
      QDataStream in(element.second);
      qint32 id = 0;
      QString stored;
      in >> id >> stored;
      if (stored == name) return element.second;
    }
    ADD_FAILURE() << "no record named " << name.toStdString();
    return elements.front().second;
  }

  void Drop(const QString& name) {
    const QByteArray& record = Named(name);
    elements.erase(std::find_if(elements.begin(), elements.end(), [&](const auto& e) { return &e.second == &record; }));
  }

  QByteArray Body(qint32 count = -1) const {
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out << experiment << (count == -1 ? qint32(elements.size()) : count);
    for (const auto& element : elements) out << element.first << element.second;
    return body;
  }
};

QByteArray Word(quint32 value) {
  QByteArray bytes;
  QDataStream(&bytes, QIODevice::WriteOnly) << value;
  return bytes;
}

// Replaces the first occurrence of `from`, which must be there.
void Patch(QByteArray& record, const QByteArray& from, const QByteArray& to) {
  const int at = record.indexOf(from);
  ASSERT_GE(at, 0);
  record.replace(at, from.size(), to);
}

QByteArray RecordOf(const Minimal_QVElement& element) {
  QByteArray record;
  QDataStream out(&record, QIODevice::WriteOnly);
  element.WriteFields(out);
  return record;
}

// A block record that lists `count` trials the document does not hold.
QByteArray BlockOfDanglingLinks(int count) {
  QByteArray links;
  {
    QDataStream out(&links, QIODevice::WriteOnly);
    out << true << qint32(QVElementType_Trial) << qint32(count);
    for (int i = 0; i < count; ++i) out << qint32(5000 + i) << qint32(0);
  }
  QVExperiment experiment;
  QVBlock block(&experiment);
  block.SetID(900);
  block.SetName("Dangling");
  QDataStream in(links);
  block.GetTrialsUsedByTheBlock().ReadFrom(in);
  return RecordOf(block);
}

// A rule whose one action presents a block that the document does not hold.
QByteArray RuleJumpingToAMissingBlock() {
  QVExperiment experiment;
  // The block is there while the action is made, as in an editor.
  auto* block = new QVBlock(&experiment);
  block->SetID(777);
  experiment.GetElementsOfType(QVElementType_Block)->InsertElement(block, -1);
  QVRule rule(&experiment);
  rule.SetID(901);
  rule.SetName("Jump");
  OrderFormForActionCreation jump;
  jump.actionCode = 2002;  // present a block
  jump.targetId = 777;
  rule.ReplaceActionsWithNewList(ActionFactory::MakeActionListFromOrderForms(&experiment, {jump}, "Jump", 1));
  EXPECT_FALSE(rule.GetOrderFormsToShowActionsInGUI()->empty());
  return RecordOf(rule);
}

struct CraftedCase {
  const char* name;
  std::function<QByteArray(Records&)> body;       // edits the rich document's records
  const char* refusal;                            // what the refusal says; null when it opens
  std::vector<std::string> warnings = {};         // one each, in this order, when it opens
  std::function<void(QVExperiment&)> check = {};  // what the opened experiment holds
};

template <typename Kind>
Kind* Find(QVExperiment& experiment, int type, const char* name) {
  return static_cast<Kind*>(experiment.GetConcreteListOfType(type)->FindByName(name, nullptr));
}

}  // namespace

// Documents shaped to be read as something else, or pointing at nothing:
// each is refused naming the fault, or opens with one warning per kind of
// missing element into an experiment that saves and opens again without any.
TEST(HostileDocuments, CraftedDocumentsAreRefusedOrOpenWithTheirWarning) {
  const std::string link = "Quorvel was unable to resolve a link to a ";
  const std::vector<CraftedCase> cases = {
      // Dropping each of these links alone once took quadratic time and
      // logged a warning per link. As many as one list may hold under the
      // sanitizer build's bound of a megabyte per allocation.
      {"a block of 30,000 dangling links",
       [](Records& r) {
         r.elements.emplace_back(QVElementType_Block, BlockOfDanglingLinks(30000));
         return r.Body();
       },
       nullptr, {link + "Trial, please report this to Halvorn."},
       [](QVExperiment& e) {
         EXPECT_EQ(Find<QVBlock>(e, QVElementType_Block, "Dangling")->GetNumberOfUsedTrials(), 0u);
       }},
      {"200 bytes after the last record", [](Records& r) { return r.Body() + QByteArray(200, 'x'); },
       "the document holds 200 bytes after its last record"},
      {"200 bytes inside a record",
       [](Records& r) {
         r.Named("Fixation") += QByteArray(200, '\0');
         return r.Body();
       },
       "the event \"Fixation\" holds 200 bytes after its last field"},
      {"a record count cut to 1", [](Records& r) { return r.Body(1); }, "after its last record"},
      {"a record count cut to 0", [](Records& r) { return r.Body(0); }, "after its last record"},
      // A record with no bytes at all is read from no memory.
      {"an element record stored as a null array",
       [](Records& r) {
         r.elements.emplace_back(QVElementType_Event, QByteArray());
         return r.Body();
       },
       "an element record is cut short"},
      {"a trial's tag-link count set to 0",
       [](Records& r) {
         QByteArray& trial = r.Named("T1");
         const QByteArray links = QByteArray("\x01", 1) + Word(QVElementType_Tag);
         Patch(trial, links + Word(1), links + Word(0));
         return r.Body();
       },
       // The link bytes read as its list access run into a flag.
       "a trial holds a bad flag"},
      {"a variable's name length set to 0",
       [](Records& r) {
         // The name the variable itself stores, after the element's.
         QByteArray& ink = r.Named("Ink");
         const QByteArray name = Word(6) + QByteArray("\0I\0n\0k", 6);
         ink.replace(ink.indexOf(name, ink.indexOf(name) + 1), 4, Word(0));
         return r.Body();
       },
       "the trial variable \"Ink\" holds 36 bytes after its last field"},
      {"a sublist share of 1e300",
       [](Records& r) {
         QByteArray share, huge;
         QDataStream(&share, QIODevice::WriteOnly) << 0.25;
         QDataStream(&huge, QIODevice::WriteOnly) << 1e300;
         Patch(r.Named("Sentences"), share, huge);
         return r.Body();
       },
       "a bad sublist share"},
      {"a sublist share of -0.5",
       [](Records& r) {
         QByteArray share, negative;
         QDataStream(&share, QIODevice::WriteOnly) << 0.75;
         QDataStream(&negative, QIODevice::WriteOnly) << -0.5;
         Patch(r.Named("Sentences"), share, negative);
         return r.Body();
       },
       "a bad sublist share"},
      {"a list item id with no successor",
       [](Records& r) {
         // The kind, the item count and the first item's id.
         Patch(r.Named("Words"), Word(3001) + Word(2) + Word(1), Word(3001) + Word(2) + Word(0x7fffffff));
         return r.Body();
       },
       "holds an id too large (2147483647)"},
      {"an element id with no successor",
       [](Records& r) {
         QByteArray& trial = r.Named("T1");
         trial.replace(0, 4, Word(0x7fffffff));
         return r.Body();
       },
       "holds an id too large (2147483647)"},
      // The largest ids that still open leave no id for a new element or
      // item: making one is refused rather than wrapping round.
      {"a group id one below the largest",
       [](Records& r) {
         r.Named("Everything").replace(0, 4, Word(0x7ffffffe));
         return r.Body();
       },
       nullptr, {},
       [](QVExperiment& e) { EXPECT_THROW(QVParticipantGroup group(&e), QuorvelSDK::QVException); }},
      {"a list item id one below the largest",
       [](Records& r) {
         Patch(r.Named("Words"), Word(3001) + Word(2) + Word(1), Word(3001) + Word(2) + Word(0x7ffffffe));
         return r.Body();
       },
       nullptr, {},
       [](QVExperiment& e) {
         EXPECT_THROW(Find<QVStimList>(e, QVElementType_StimList, "Words")->AddTextItem("one more"),
                      QuorvelSDK::QVException);
       }},
      // References other than links, to records that were taken out.
      {"an event's stimulus list missing",
       [](Records& r) {
         r.Drop("Words");
         return r.Body();
       },
       nullptr, {link + "Stimulus List, please report this to Halvorn."},
       [](QVExperiment& e) { EXPECT_FALSE(Find<QVEvent>(e, QVElementType_Event, "Face")->IsListEvent()); }},
      {"a correct response missing",
       [](Records& r) {
         r.Drop("Left key");
         return r.Body();
       },
       nullptr, {link + "Response, please report this to Halvorn."},
       [](QVExperiment& e) {
         EXPECT_TRUE(Find<QVEvent>(e, QVElementType_Event, "Fixation")->GetCorrectResponses().empty());
         ASSERT_EQ(Find<QVEvent>(e, QVElementType_Event, "Read")->GetCorrectResponses().size(), 1u);
       }},
      {"a response that feedback and correct responses name missing",
       [](Records& r) {
         r.Drop("Click");
         return r.Body();
       },
       nullptr, {link + "Response, please report this to Halvorn."},
       [](QVExperiment& e) {
         // The feedback for that response goes; the one for a slow answer stays.
         ASSERT_EQ(Find<QVEvent>(e, QVElementType_Event, "Fixation")->GetFeedbackSet().Size(), 1);
         ASSERT_EQ(Find<QVEvent>(e, QVElementType_Event, "Read")->GetCorrectResponses().size(), 1u);
       }},
      {"a rule's action naming a missing block",
       [](Records& r) {
         r.elements.emplace_back(QVElementType_Rule, RuleJumpingToAMissingBlock());
         return r.Body();
       },
       nullptr, {link + "Block, please report this to Halvorn."},
       [](QVExperiment& e) {
         EXPECT_TRUE(Find<QVRule>(e, QVElementType_Rule, "Jump")->GetOrderFormsToShowActionsInGUI()->empty());
       }},
      {"a tag set missing",
       [](Records& r) {
         r.Drop("Difficulty");
         return r.Body();
       },
       nullptr,
       // The tags of the set go with it, and then the links to them: once for
       // the event's and once for the trial's list; then the references
       // once for each kind, the set and the list items' tags.
       {link + "Tag, please report this to Halvorn.", link + "Tag, please report this to Halvorn.",
        link + "Tag Set, please report this to Halvorn.", link + "Tag, please report this to Halvorn."},
       [](QVExperiment& e) {
         EXPECT_TRUE(e.GetConcreteListOfType(QVElementType_Tag)->IsEmpty());
         EXPECT_EQ(Find<QVTrial>(e, QVElementType_Trial, "T1")->GetTags().GetCount(), 0);
         EXPECT_FALSE(Find<QVEvent>(e, QVElementType_Event, "Fixation")->IsUsingResponsesBasedOnTags());
       }},
  };
  testkit::TempFolder folder;
  const Envelope rich = RichDocument(folder);
  for (const CraftedCase& crafted : cases) {
    SCOPED_TRACE(crafted.name);
    Records records = Records::Of(rich.body);
    const QByteArray file = QVDocumentFormat::Envelope(crafted.body(records));
    const std::string path = folder.Sub("crafted.qv6");
    testkit::WriteFile(path, std::string(file.constData(), static_cast<std::size_t>(file.size())));
    QVExperiment experiment;
    testkit::LogRecorder log;
    try {
      experiment.LoadFromFile(path);
      EXPECT_EQ(crafted.refusal, nullptr) << "opened";
    } catch (const QuorvelSDK::QVException& refused) {
      ASSERT_NE(crafted.refusal, nullptr) << refused.what();
      EXPECT_NE(std::string(refused.what()).find(crafted.refusal), std::string::npos) << refused.what();
      continue;
    }
    EXPECT_EQ(log.Texts(wxLOG_Warning), crafted.warnings);
    if (crafted.check) crafted.check(experiment);
    experiment.SaveToFile(folder.Sub("saved again.qv6"));
    QVExperiment reopened;
    testkit::LogRecorder quiet;
    reopened.LoadFromFile(folder.Sub("saved again.qv6"));
    EXPECT_TRUE(quiet.records.empty()) << "every reference was resolved or dropped";
  }
}
