#include "EventCorrectResponses.h"

#include "QVStreamReading.h"

#include "QVException.h"

#include <QDataStream>

#include <algorithm>

namespace Quorvel {

namespace {

bool InPool(const std::vector<int>& pool, int key) { return std::find(pool.begin(), pool.end(), key) != pool.end(); }

}  // namespace

void EventCorrectResponses::Link(int basis, int key, int responseId) {
  if (!IsLinked(basis, key, responseId)) m_links.push_back({basis, key, responseId});
}

void EventCorrectResponses::Unlink(int basis, int key, int responseId) {
  const CorrectResponseLink link{basis, key, responseId};
  m_links.erase(std::remove(m_links.begin(), m_links.end(), link), m_links.end());
}

bool EventCorrectResponses::IsLinked(int basis, int key, int responseId) const {
  const CorrectResponseLink link{basis, key, responseId};
  return std::find(m_links.begin(), m_links.end(), link) != m_links.end();
}

void EventCorrectResponses::ForgetResponse(int responseId) {
  m_links.erase(std::remove_if(m_links.begin(), m_links.end(),
                               [&](const CorrectResponseLink& link) { return link.responseId == responseId; }),
                m_links.end());
}

void EventCorrectResponses::ForgetResponsesIf(const std::function<bool(int responseId)>& missing) {
  m_links.erase(std::remove_if(m_links.begin(), m_links.end(),
                               [&](const CorrectResponseLink& link) { return missing(link.responseId); }),
                m_links.end());
}

int EventCorrectResponses::GetScoreType(int basis, int key) const {
  const auto found = m_scoreTypes.find({basis, key});
  return found == m_scoreTypes.end() ? ScoreType_AnyResponse : found->second;
}

void EventCorrectResponses::SetScoreType(int basis, int key, int scoreType) {
  if (scoreType == ScoreType_AnyResponse)
    m_scoreTypes.erase({basis, key});
  else
    m_scoreTypes[{basis, key}] = scoreType;
}

void EventCorrectResponses::Prune(int basis, const std::vector<int>& pool) {
  m_links.erase(std::remove_if(m_links.begin(), m_links.end(),
                               [&](const CorrectResponseLink& link) {
                                 return link.basisType == basis && !InPool(pool, link.key);
                               }),
                m_links.end());
  for (auto it = m_scoreTypes.begin(); it != m_scoreTypes.end();)
    it = (it->first.first == basis && !InPool(pool, it->first.second)) ? m_scoreTypes.erase(it) : std::next(it);
}

std::vector<std::shared_ptr<const ScoreTypeAndChosenResponsesForGUI>> EventCorrectResponses::Summaries(
    int basis, const std::vector<int>& pool) const {
  std::vector<std::shared_ptr<const ScoreTypeAndChosenResponsesForGUI>> records;
  for (int key : pool) {
    auto record = std::make_shared<ScoreTypeAndChosenResponsesForGUI>();
    record->poolItemId = key;
    record->scoreType = GetScoreType(basis, key);
    for (const CorrectResponseLink& link : m_links)
      if (link.basisType == basis && link.key == key) record->chosenResponseIds.push_back(link.responseId);
    records.push_back(record);
  }
  return records;
}

bool EventCorrectResponses::HasItemsWithoutChosenResponses(int basis, const std::vector<int>& pool) const {
  for (const auto& record : Summaries(basis, pool))
    if (record->scoreType == ScoreType_ChosenResponses && record->chosenResponseIds.empty()) return true;
  return false;
}

void EventCorrectResponses::RevertItemsWithoutChosenResponses(int basis, const std::vector<int>& pool) {
  for (const auto& record : Summaries(basis, pool))
    if (record->scoreType == ScoreType_ChosenResponses && record->chosenResponseIds.empty())
      SetScoreType(basis, record->poolItemId, ScoreType_AnyResponse);
}

void EventCorrectResponses::WriteLinks(QDataStream& out) const {
  out << qint32(m_links.size());
  for (const CorrectResponseLink& link : m_links) out << qint32(link.basisType) << qint32(link.key) << qint32(link.responseId);
}

void EventCorrectResponses::ReadLinks(QDataStream& in) {
  using namespace StreamReading;
  m_links.clear();
  for (qint32 i = ReadCount(in, 12, "the correct responses"); i > 0; --i) {
    CorrectResponseLink link{};
    link.basisType = ReadInt(in, "the correct responses");
    link.key = ReadInt(in, "the correct responses");
    link.responseId = ReadInt(in, "the correct responses");
    m_links.push_back(link);
  }
}

void EventCorrectResponses::WriteScoreTypes(QDataStream& out) const {
  out << qint32(m_scoreTypes.size());
  for (const auto& [where, scoreType] : m_scoreTypes) out << qint32(where.first) << qint32(where.second) << qint32(scoreType);
}

void EventCorrectResponses::ReadScoreTypes(QDataStream& in) {
  using namespace StreamReading;
  m_scoreTypes.clear();
  for (qint32 i = ReadCount(in, 12, "the response score types"); i > 0; --i) {
    const qint32 basis = ReadInt(in, "the response score types");
    const qint32 key = ReadInt(in, "the response score types");
    const qint32 scoreType = ReadInt(in, "the response score types");
    if (scoreType < ScoreType_AnyResponse || scoreType > ScoreType_ChosenResponses)
      throw QuorvelSDK::QVException(wxString::Format("an unknown response score type (%d)", scoreType));
    SetScoreType(basis, key, scoreType);
  }
}

}  // namespace Quorvel
