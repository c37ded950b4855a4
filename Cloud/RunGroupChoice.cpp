#include "Cloud/RunGroupChoice.h"

#include <charconv>

std::string MakeRtInfoEntry(int groupId) { return "'group_id':'" + std::to_string(groupId) + "'"; }

namespace {

std::optional<int> ParseDecimalGroupId(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::map<int, unsigned> CountGroupEntries(const std::vector<int>& groupIds, std::istream& rtInfo) {
  std::map<int, unsigned> counts;
  for (int id : groupIds) counts[id] = 0;
  // One pass over each line, however long: after the prefix come letters or
  // digits and a closing quote, or it is no entry and the search goes on.
  static const std::string prefix = "'group_id':'";
  const auto isAlnum = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  };
  std::string line;
  while (std::getline(rtInfo, line)) {
    for (std::size_t at = line.find(prefix); at != std::string::npos;) {
      const std::size_t from = at + prefix.size();
      std::size_t to = from;
      while (to < line.size() && isAlnum(line[to])) ++to;
      if (to == from || to == line.size() || line[to] != '\'') {
        at = line.find(prefix, at + 1);
        continue;
      }
      // from_chars takes no sign or blank, so only plain digits pass.
      if (const std::optional<int> id = ParseDecimalGroupId(line.substr(from, to - from))) ++counts[*id];
      at = line.find(prefix, to + 1);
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
  const int index = draw(0, static_cast<int>(candidates.size()) - 1);
  return candidates.at(static_cast<std::size_t>(index));
}
