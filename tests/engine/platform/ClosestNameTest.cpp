/*
 * Checks that a mistyped name yields the nearest known name as a hint, or no hint when nothing is
 * close, and that the error message follows suit.
 */
#include "engine/platform/ClosestName.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const std::vector<std::string_view> kNames{"Get_Save_Gold", "Get_Save_TotalCash", "Get_Save_CurrentCash", "frames"};

// Differences in case, a dropped letter and two swapped letters all still find the name; an empty
// name or an empty list of candidates gives nullopt.
TEST(ClosestName, SuggestsTheNearestNameAndNothingFarAway) {
  struct Case {
    std::string_view wanted;
    std::optional<std::string_view> expected;
  } cases[] = {
      {"Get_Save_Gld", "Get_Save_Gold"},
      {"get_save_gold", "Get_Save_Gold"},
      {"Get_Save_TotalCsh", "Get_Save_TotalCash"},
      {"frame", "frames"},
      {"Get_Save_Glod", "Get_Save_Gold"},
      {"quit", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ClosestName(c.wanted, kNames), c.expected) << c.wanted;
  EXPECT_EQ(ClosestName("x", {}), std::nullopt);
}

TEST(ClosestName, MessageNamesTheHintOnlyWhenThereIsOne) {
  EXPECT_EQ(UnknownNameMessage("command", "frmes", kNames), "unknown command 'frmes'; did you mean 'frames'?");
  EXPECT_EQ(UnknownNameMessage("command", "zzz", kNames), "unknown command 'zzz'");
}

}  // namespace
}  // namespace engine
