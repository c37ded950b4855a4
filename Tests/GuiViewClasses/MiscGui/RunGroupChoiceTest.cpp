/*
 * Checks how a run is assigned to a group: the entries in an rt_info text are counted per group,
 * and one of the least used groups is drawn. The draw is passed in as a function, so the tests
 * replace chance with fixed indexes and can list every possible outcome.
 */
#include "Cloud/RunGroupChoice.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

std::map<int, unsigned> Count(const std::vector<int>& groups, const std::string& rtInfo) {
  std::istringstream in(rtInfo);
  return CountGroupEntries(groups, in);
}

// Every group the balanced choice can give: the draw is asked once per
// possible index.
std::set<int> Candidates(const std::map<int, unsigned>& counts) {
  std::set<int> found;
  // Stays -1 if no draw is asked for, which leaves the result empty. A single candidate must
  // therefore still cause a draw, with a high bound of 0.
  int range = -1;
  ChooseBalancedGroup(counts, [&range](int low, int high) {
    EXPECT_EQ(low, 0);
    range = high;
    return 0;
  });
  // The high bound is inclusive: three candidates give 0 to 2, hence three calls.
  for (int i = 0; i <= range; ++i)
    found.insert(*ChooseBalancedGroup(counts, [i](int, int) { return i; }));
  return found;
}

}  // namespace

TEST(RunGroupChoice, BalancedChoiceTakesTheLeastUsedGroups) {
  struct Case {
    const char* what;
    std::vector<int> groups;
    std::string rtInfo;
    std::set<int> candidates;
  };
  // In the first case the counts are 2, 1 and 0, so only group 3 is left. A group found only in
  // the entries competes too: with 1 and 2 used twice and 9 once, 9 is chosen.
  const std::vector<Case> cases = {
      {"one group behind", {1, 2, 3}, "'group_id':'1'\n'group_id':'1'\n'group_id':'2'\n", {3}},
      {"all even", {1, 2, 3}, "'group_id':'1'\n'group_id':'2'\n'group_id':'3'\n", {1, 2, 3}},
      {"no entries", {1, 2, 3}, "", {1, 2, 3}},
      {"two entries on one line", {1, 2}, "'group_id':'1' 'group_id':'1'\n'group_id':'2'\n", {2}},
      {"a group the experiment no longer has", {1, 2}, "'group_id':'1'\n'group_id':'2'\n'group_id':'1'\n"
                                                      "'group_id':'2'\n'group_id':'9'\n", {9}},
      {"ids that are not decimal are skipped", {1, 2},
       "'group_id':'1'\n'group_id':'0x2'\n'group_id':'2a'\n'group_id':'abc'\n'group_id':'99999999999'\n", {2}},
      {"last line without a line feed", {4, 5}, "'group_id':'4'\n'group_id':'5'\n'group_id':'5'", {4}},
      {"leading zeros are decimal", {7, 8}, "'group_id':'007'\n", {8}},
      {"an unclosed or empty entry before a real one", {3, 4}, "'group_id':'x 'group_id':''group_id':'3'\n", {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Candidates(Count(c.groups, c.rtInfo)), c.candidates);
  }
}

TEST(RunGroupChoice, NoCandidateWithoutGroupsOrEntries) {
  EXPECT_FALSE(ChooseBalancedGroup(Count({}, "garbage\n'group_id':'x'\n"), [](int, int) { return 0; }));
  // Entries alone still give a candidate.
  EXPECT_EQ(ChooseBalancedGroup(Count({}, "'group_id':'6'\n"), [](int, int) { return 0; }), 6);
}

TEST(RunGroupChoice, EntryRecordsTheGroupInDecimal) {
  EXPECT_EQ(MakeRtInfoEntry(12), "'group_id':'12'");
  // The entry carries no line feed of its own; the caller adds it.
  EXPECT_EQ(Count({12}, MakeRtInfoEntry(12) + "\n").at(12), 1u);
}
