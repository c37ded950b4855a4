#pragma once
#include <wx/string.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QDataStream;

namespace Quorvel {

// What counts as a correct response for one pool item of an event.
enum ResponseScoreType {
  ScoreType_AnyResponse = 0,
  ScoreType_NoResponse = 1,   // Go/No-Go: not responding is correct
  ScoreType_ChosenResponses = 2,
};

// Where an event's correct responses are set: for the event as a whole, per
// stimulus-list item or per tag (element-type codes).
enum ResponseBasis { ResponseBasis_Event = 2, ResponseBasis_ListItem = 8, ResponseBasis_Tag = 12 };

// A response that counts as correct for an event: for the event as a whole
// (basis 2, key -1), for one stimulus-list item (basis 8) or one tag (basis 12).
struct CorrectResponseLink {
  int basisType;
  int key;
  int responseId;
  bool operator==(const CorrectResponseLink& other) const {
    return basisType == other.basisType && key == other.key && responseId == other.responseId;
  }
};

// One pool item's setting as the event editor shows it.
struct ScoreTypeAndChosenResponsesForGUI {
  int poolItemId;
  int scoreType;
  std::vector<int> chosenResponseIds;
};

// An event's correct responses: a score type and chosen responses per
// (basis, pool item).
class EventCorrectResponses {
 public:
  static constexpr int kWholeEventKey = -1;

  EventCorrectResponses() = default;
  EventCorrectResponses(const EventCorrectResponses& other);
  EventCorrectResponses& operator=(const EventCorrectResponses& other);

  // Linking the same response twice for one key keeps one link.
  void Link(int basis, int key, int responseId);
  void Unlink(int basis, int key, int responseId);
  bool IsLinked(int basis, int key, int responseId) const;
  const std::vector<CorrectResponseLink>& Links() const { return View().links; }
  // Removes every link to that response.
  void ForgetResponse(int responseId);
  // Removes, in one pass, every link to a response for which `missing` holds.
  void ForgetResponsesIf(const std::function<bool(int responseId)>& missing);

  // Any response (0) where nothing was set.
  int GetScoreType(int basis, int key) const;
  void SetScoreType(int basis, int key, int scoreType);

  // Drops the settings of a basis for keys outside `pool`.
  void Prune(int basis, const std::vector<int>& pool);
  // One record per pool item, in pool order.
  std::vector<std::shared_ptr<const ScoreTypeAndChosenResponsesForGUI>> Summaries(int basis,
                                                                                const std::vector<int>& pool) const;
  // Items that ask for chosen responses but have none would wait forever.
  bool HasItemsWithoutChosenResponses(int basis, const std::vector<int>& pool) const;
  void RevertItemsWithoutChosenResponses(int basis, const std::vector<int>& pool);

  bool operator==(const EventCorrectResponses& other) const {
    return View().links == other.View().links && View().scoreTypes == other.View().scoreTypes;
  }

  void WriteLinks(QDataStream& out) const;
  void ReadLinks(QDataStream& in);
  void WriteScoreTypes(QDataStream& out) const;
  void ReadScoreTypes(QDataStream& in);

 private:
  struct Table {
    std::vector<CorrectResponseLink> links;
    std::map<std::pair<int, int>, int> scoreTypes;
  };
  // Most events set nothing here: those keep no table.
  const Table& View() const;
  Table& Edit();

  std::unique_ptr<Table> m_table;
};

}  // namespace Quorvel
