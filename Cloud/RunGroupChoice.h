#pragma once
// The participant group of a cloud task's run: a fixed group, or the balanced
// assignment over the entries of the task's run-time information.
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The value of an experiment's group-assignment setting that asks for balance.
constexpr int kBalancedGroupAssignment = 1;

// The rt_info entry that records a run of the group.
std::string MakeRtInfoEntry(int groupId);

// Runs per group id: every group of the experiment starts at 0, then each
// "'group_id':'<id>'" entry of rt_info adds one (several per line count). Ids
// that are not a decimal number fitting an int are skipped; ids that are not
// groups of the experiment are counted too.
std::map<int, unsigned> CountGroupEntries(const std::vector<int>& groupIds, std::istream& rtInfo);

// Draws an index in [low, high], both included.
using IndexDraw = std::function<int(int low, int high)>;

// One of the groups with the fewest runs, drawn at random; none when nothing
// is a candidate (no groups and no entries).
std::optional<int> ChooseBalancedGroup(const std::map<int, unsigned>& counts, const IndexDraw& draw);
