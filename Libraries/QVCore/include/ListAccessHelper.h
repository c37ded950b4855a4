#pragma once
#include <cstddef>
#include <vector>

namespace Quorvel {

// List access codes of a trial.
enum ListAccessType {
  ListAccess_Paired = 0,    // item i of every list together
  ListAccess_Unpaired = 1,  // every list drawn on its own
  ListAccess_Crossed = 2,   // every combination of items
};

// How a trial walks through the stimulus lists its events use, and how many
// presentations that makes.
class ListAccessHelper {
 public:
  // 0 never, 61, 62, 63 as the element randomisation codes.
  int WhenToShuffle() const { return m_whenToShuffle; }
  int ListAccessType() const { return m_accessType; }
  std::size_t HowManyStimlists() const { return m_listSizes.size(); }
  // One presentation without lists; paired and unpaired access present the
  // longest list's items (shorter lists start over), crossed access every
  // combination.
  std::size_t PostExpansionItemCount() const;

  void Configure(int whenToShuffle, int accessType) {
    m_whenToShuffle = whenToShuffle;
    m_accessType = accessType;
  }
  // The item counts of the lists, one per distinct list.
  void SetListSizes(std::vector<std::size_t> sizes) { m_listSizes = std::move(sizes); }

 private:
  int m_whenToShuffle = 0;
  int m_accessType = ListAccess_Paired;
  std::vector<std::size_t> m_listSizes;
};

}  // namespace Quorvel
