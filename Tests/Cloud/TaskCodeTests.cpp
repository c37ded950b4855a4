#include "Cloud/TaskCode.h"

#include <gtest/gtest.h>

// The examples every service and the researcher's side rely on.
TEST(TaskCode, MapsTheAgreedExamplesBothWays) {
  const struct {
    long id;
    long code;
  } cases[] = {{1, 67893341}, {42, 61894341}, {1234, 60806361}, {20261221, 29803563}, {35755353, 12345678}};
  for (const auto& c : cases) {
    EXPECT_EQ(ExperimentIdToTaskCode(c.id), c.code) << c.id;
    EXPECT_EQ(TaskCodeToExperimentId(c.code), c.id) << c.code;
    EXPECT_EQ(MapTaskCode(c.id, 1), c.code);
    EXPECT_EQ(MapTaskCode(c.code, 0), c.id);
  }
}

// Direction 0 undoes direction 1 for every 8-digit number (sampled).
TEST(TaskCode, DirectionsAreInverse) {
  for (long id = 0; id < 100000000L; id += 999983L) {
    EXPECT_EQ(TaskCodeToExperimentId(ExperimentIdToTaskCode(id)), id);
    EXPECT_EQ(ExperimentIdToTaskCode(TaskCodeToExperimentId(id)), id);
  }
}

TEST(TaskCode, OnlyOneToEightDigitsAreATaskCode) {
  const struct {
    const char* text;
    bool isCode;
  } cases[] = {{"1", true},       {"67893341", true}, {"012", true},  {"", false},       {"123456789", false},
               {"1234a678", false}, {" 123", false},  {"-12", false}, {"12 34", false}, {nullptr, false}};
  for (const auto& c : cases) EXPECT_EQ(IsTaskCodeText(c.text), c.isCode) << (c.text ? c.text : "(null)");
}
