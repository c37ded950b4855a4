/*
 * Keeps which responses are linked as correct under a basis and key, and a score type for each
 * such pair. Both sit in one table that is allocated only by the first edit that needs it; until
 * then reads see a shared empty one. Summaries joins the two halves per pool item, and the checks
 * for items without chosen responses work from its records. Links and score types are stored by
 * separate write and read pairs, and each read replaces its own half only.
 */
#include "EventCorrectResponses.h"

#include "QVStreamReading.h"

#include "QVException.h"

#include <QDataStream>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace Quorvel {

namespace {

std::unordered_set<int> SetOf(const std::vector<int>& pool) { return std::unordered_set<int>(pool.begin(), pool.end()); }

}  // namespace

// Copies the table itself, so later edits to either object don't reach the other; a source without
// a table gives a copy without one.
EventCorrectResponses::EventCorrectResponses(const EventCorrectResponses& other)
    : m_table(other.m_table ? std::make_unique<Table>(*other.m_table) : nullptr) {}

EventCorrectResponses& EventCorrectResponses::operator=(const EventCorrectResponses& other) {
  if (this != &other) m_table = other.m_table ? std::make_unique<Table>(*other.m_table) : nullptr;
  return *this;
}

// The empty table is shared by all objects. A reference taken before the first edit keeps pointing
// at it and won't show the table Edit creates.
const EventCorrectResponses::Table& EventCorrectResponses::View() const {
  static const Table kNone;
  return m_table ? *m_table : kNone;
}

EventCorrectResponses::Table& EventCorrectResponses::Edit() {
  if (!m_table) m_table = std::make_unique<Table>();
  return *m_table;
}

void EventCorrectResponses::Link(int basis, int key, int responseId) {
  if (!IsLinked(basis, key, responseId)) Edit().links.push_back({basis, key, responseId});
}

// Removes every equal link, not just the first, since ReadLinks appends without the duplicate test
// that Link makes.
void EventCorrectResponses::Unlink(int basis, int key, int responseId) {
  if (!m_table) return;
  const CorrectResponseLink link{basis, key, responseId};
  std::vector<CorrectResponseLink>& links = m_table->links;
  links.erase(std::remove(links.begin(), links.end(), link), links.end());
}

bool EventCorrectResponses::IsLinked(int basis, int key, int responseId) const {
  const CorrectResponseLink link{basis, key, responseId};
  const std::vector<CorrectResponseLink>& links = View().links;
  return std::find(links.begin(), links.end(), link) != links.end();
}

void EventCorrectResponses::ForgetResponse(int responseId) {
  ForgetResponsesIf([&](int id) { return id == responseId; });
}

// Score types stay as they are, so an item can be left scored by chosen responses with none
// chosen; RevertItemsWithoutChosenResponses resets such items.
void EventCorrectResponses::ForgetResponsesIf(const std::function<bool(int responseId)>& missing) {
  if (!m_table) return;
  std::vector<CorrectResponseLink>& links = m_table->links;
  links.erase(std::remove_if(links.begin(), links.end(),
                             [&](const CorrectResponseLink& link) { return missing(link.responseId); }),
              links.end());
}

int EventCorrectResponses::GetScoreType(int basis, int key) const {
  const std::map<std::pair<int, int>, int>& scoreTypes = View().scoreTypes;
  const auto found = scoreTypes.find({basis, key});
  return found == scoreTypes.end() ? ScoreType_AnyResponse : found->second;
}

// The default is stored as the absence of an entry, which GetScoreType relies on. Setting it
// erases any entry and never allocates a table.
void EventCorrectResponses::SetScoreType(int basis, int key, int scoreType) {
  if (scoreType != ScoreType_AnyResponse)
    Edit().scoreTypes[{basis, key}] = scoreType;
  else if (m_table)
    m_table->scoreTypes.erase({basis, key});
}

// Judges only entries of the given basis. With basis 1 and pool {4, 7}, a link {1, 5, 2} goes
// while {2, 5, 2} stays; an empty pool drops everything of that basis.
void EventCorrectResponses::Prune(int basis, const std::vector<int>& pool) {
  if (!m_table) return;
  const std::unordered_set<int> keys = SetOf(pool);
  const auto outside = [&](int key) { return keys.count(key) == 0; };
  std::vector<CorrectResponseLink>& links = m_table->links;
  links.erase(std::remove_if(links.begin(), links.end(),
                             [&](const CorrectResponseLink& link) {
                               return link.basisType == basis && outside(link.key);
                             }),
              links.end());
  std::map<std::pair<int, int>, int>& scoreTypes = m_table->scoreTypes;
  for (auto it = scoreTypes.begin(); it != scoreTypes.end();)
    it = (it->first.first == basis && outside(it->first.second)) ? scoreTypes.erase(it) : std::next(it);
}

std::vector<std::shared_ptr<const ScoreTypeAndChosenResponsesForGUI>> EventCorrectResponses::Summaries(
    int basis, const std::vector<int>& pool) const {
  // The links grouped by key once, in link order, rather than searched per item.
  std::unordered_map<int, std::vector<int>> chosen;
  for (const CorrectResponseLink& link : View().links)
    if (link.basisType == basis) chosen[link.key].push_back(link.responseId);
  std::vector<std::shared_ptr<const ScoreTypeAndChosenResponsesForGUI>> records;
  records.reserve(pool.size());
  // One record per pool entry, in pool order; links whose key is outside the pool are left out.
  for (int key : pool) {
    auto record = std::make_shared<ScoreTypeAndChosenResponsesForGUI>();
    record->poolItemId = key;
    record->scoreType = GetScoreType(basis, key);
    const auto found = chosen.find(key);
    // Copied rather than moved, so that a key repeated in the pool gets its responses each time.
    if (found != chosen.end()) record->chosenResponseIds = found->second;
    records.push_back(std::move(record));
  }
  return records;
}

bool EventCorrectResponses::HasItemsWithoutChosenResponses(int basis, const std::vector<int>& pool) const {
  for (const auto& record : Summaries(basis, pool))
    if (record->scoreType == ScoreType_ChosenResponses && record->chosenResponseIds.empty()) return true;
  return false;
}

// The records are separate from the table, so SetScoreType can erase entries during the loop.
void EventCorrectResponses::RevertItemsWithoutChosenResponses(int basis, const std::vector<int>& pool) {
  for (const auto& record : Summaries(basis, pool))
    if (record->scoreType == ScoreType_ChosenResponses && record->chosenResponseIds.empty())
      SetScoreType(basis, record->poolItemId, ScoreType_AnyResponse);
}

void EventCorrectResponses::WriteLinks(QDataStream& out) const {
  const std::vector<CorrectResponseLink>& links = View().links;
  out << qint32(links.size());
  for (const CorrectResponseLink& link : links) out << qint32(link.basisType) << qint32(link.key) << qint32(link.responseId);
}

void EventCorrectResponses::ReadLinks(QDataStream& in) {
  using namespace StreamReading;
  if (m_table) m_table->links.clear();
  // A link takes three 4-byte integers, hence 12: a count of 5 needs 60 bytes left in the stream.
  // A failure midway leaves the links read so far.
  for (qint32 i = ReadCount(in, 12, "the correct responses"); i > 0; --i) {
    CorrectResponseLink link{};
    link.basisType = ReadInt(in, "the correct responses");
    link.key = ReadInt(in, "the correct responses");
    link.responseId = ReadInt(in, "the correct responses");
    Edit().links.push_back(link);
  }
}

// The map's order puts entries by basis, then key, whatever order they were set in.
void EventCorrectResponses::WriteScoreTypes(QDataStream& out) const {
  const std::map<std::pair<int, int>, int>& scoreTypes = View().scoreTypes;
  out << qint32(scoreTypes.size());
  for (const auto& [where, scoreType] : scoreTypes) out << qint32(where.first) << qint32(where.second) << qint32(scoreType);
}

void EventCorrectResponses::ReadScoreTypes(QDataStream& in) {
  using namespace StreamReading;
  if (m_table) m_table->scoreTypes.clear();
  for (qint32 i = ReadCount(in, 12, "the response score types"); i > 0; --i) {
    const qint32 basis = ReadInt(in, "the response score types");
    const qint32 key = ReadInt(in, "the response score types");
    const qint32 scoreType = ReadInt(in, "the response score types");
    if (scoreType < ScoreType_AnyResponse || scoreType > ScoreType_ChosenResponses)
      throw QuorvelSDK::QVException(wxString::Format("an unknown response score type (%d)", scoreType));
    // Through the setter, a stored default adds no entry, and a repeated pair takes its last
    // value.
    SetScoreType(basis, key, scoreType);
  }
}

}  // namespace Quorvel
