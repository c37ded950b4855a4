/*
 * Chooses the group for a run so that the groups stay evenly filled. MakeRtInfoEntry gives the
 * text form of a group id, CountGroupEntries counts such texts in a stream, and
 * ChooseBalancedGroup picks among the groups with the lowest count. The writer and the pattern in
 * the counter must keep the same format, or runs would go uncounted.
 */
#include "GuiViewClasses/MiscGui/RunGroupChoice.h"

#include <charconv>
#include <regex>

std::string MakeRtInfoEntry(int groupId) { return "'group_id':'" + std::to_string(groupId) + "'"; }

namespace {

std::optional<int> ParseDecimalGroupId(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
  // The number has to use up the whole text: "12" gives 12, while "12a" and a value too large for
  // int give nothing.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::map<int, unsigned> CountGroupEntries(const std::vector<int>& groupIds, std::istream& rtInfo) {
  std::map<int, unsigned> counts;
  // Groups without any entry must appear with zero, since they are the ones to fill first.
  for (int id : groupIds) counts[id] = 0;
  static const std::regex entry("'group_id':'([[:alnum:]]+)'", std::regex::ECMAScript);
  std::string line;
  while (std::getline(rtInfo, line)) {
    // One line may hold several entries, and each of them counts.
    for (std::sregex_iterator match(line.begin(), line.end(), entry), none; match != none; ++match) {
      // from_chars takes no sign or blank, so only plain digits pass.
      if (const std::optional<int> id = ParseDecimalGroupId((*match)[1].str())) ++counts[*id];
    }
  }
  return counts;
}

std::optional<int> ChooseBalancedGroup(const std::map<int, unsigned>& counts, const IndexDraw& draw) {
  if (counts.empty()) return std::nullopt;
  unsigned fewest = counts.begin()->second;
  for (const auto& [id, count] : counts) fewest = std::min(fewest, count);
  std::vector<int> candidates;
  for (const auto& [id, count] : counts)
    if (count == fewest) candidates.push_back(id);
  // Both bounds are inclusive. With counts of 4, 2 and 2 for groups 1, 2 and 3, the candidates are
  // 2 and 3, the draw is from 0 to 1, and a result of 1 picks group 3. A drawn index out of range
  // makes at() throw.
  const int index = draw(0, static_cast<int>(candidates.size()) - 1);
  return candidates.at(static_cast<std::size_t>(index));
}
