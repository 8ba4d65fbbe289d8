/*
 * Builds small reports from hand-written prizes and checks how two of them are compared, both as a
 * sorted list of differences and as an HTML page. ReportOf fills a tally per player, adds them to
 * one run and builds the report; Compare gives the list in which Find looks up a figure by its
 * path. The expected texts follow from the prizes, so changing a prize can shift them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sim/Report.h"
#include "sim/ReportCompare.h"

namespace {

using nlohmann::json;
using Verdict = sim::ReportDifference::Verdict;

// Players of one day at the slots, each with its plays' gold prizes.
json ReportOf(const std::vector<std::vector<int64_t>>& players) {
  sim::Tally run;
  for (const auto& prizes : players) {
    sim::Tally t;
    t.players = 1;
    sim::GameTally& slots = t.games[static_cast<size_t>(sim::Game::Slots)];
    for (int64_t prize : prizes) {
      ++slots.plays;
      ++slots.goldPrizes[prize];
      // A play without cash still counts as a prize of 0, so the cash counts add up to the plays
      // as the gold counts do.
      ++slots.cashPrizes[0];
      slots.goldWon += prize;
    }
    t.days.emplace_back().players = 1;
    run.AddPlayer(t);
  }
  return sim::Report::Build(sim::RunInfo{}, run);
}

const sim::ReportDifference* Find(const std::vector<sim::ReportDifference>& all, const std::string& path) {
  // The result points into the caller's vector, so the vector must outlive it; the tests keep each
  // comparison in a named variable.
  for (const sim::ReportDifference& d : all)
    if (d.path == path) return &d;
  return nullptr;
}

// Gold per play 10 (errors about 1.4) against 11 is noise; against 40 it is signal.
// Each difference is weighed by both reports' errors; the errors themselves are no differences.
TEST(ReportCompareTest, DifferencesBeyondThreeCombinedErrorsAreSignificantAndComeFirst) {
  // The prizes sum to 80, 88 and 320 over eight plays, which gives 10, 11 and 40 per play. Each
  // prize in near is 1 above its match in base and each in far 30 above, so the spread stays the
  // same and only the average moves.
  const json base = ReportOf({{8, 10}, {12, 10}, {9, 11}, {10, 10}});
  const json near = ReportOf({{9, 11}, {13, 11}, {10, 12}, {11, 11}});
  const json far = ReportOf({{38, 40}, {42, 40}, {39, 41}, {40, 40}});
  const std::vector<sim::ReportDifference> noise = sim::ReportCompare::Compare(base, near);
  const sim::ReportDifference* gold = Find(noise, "games.slots.goldPerPlay");
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->verdict(), Verdict::WithinNoise) << gold->Line();
  EXPECT_NE(gold->Line().find("10 -> 11 (+10.00%), within noise ("), std::string::npos) << gold->Line();

  const std::vector<sim::ReportDifference> signal = sim::ReportCompare::Compare(base, far);
  gold = Find(signal, "games.slots.goldPerPlay");
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->verdict(), Verdict::Significant) << gold->Line();
  ASSERT_FALSE(signal.empty());
  EXPECT_EQ(signal.front().verdict(), Verdict::Significant);
  // Turns true at the first lesser difference and stays so; a significant one after that is out of
  // order.
  bool seenLower = false;
  for (const sim::ReportDifference& d : signal) {
    EXPECT_EQ(d.path.find("standardError"), std::string::npos) << d.path;
    seenLower = seenLower || d.verdict() != Verdict::Significant;
    EXPECT_FALSE(seenLower && d.verdict() == Verdict::Significant) << d.path << " after a lesser difference";
  }
  // A figure without an error is listed, unweighed.
  const sim::ReportDifference* p99 = Find(signal, "games.slots.goldPrize99");
  ASSERT_TRUE(p99);
  EXPECT_EQ(p99->verdict(), Verdict::Unmeasured);
}

TEST(ReportCompareTest, ThePagePutsTheSignificantFirst) {
  const json base = ReportOf({{8, 10}, {12, 10}, {9, 11}, {10, 10}});
  const json far = ReportOf({{38, 40}, {42, 40}, {39, 41}, {40, 40}});
  const std::string html = sim::ReportCompare::Html(base, far, "a/", "b/");
  const size_t significant = html.find("<tr class=\"significant\"><td>");
  const size_t plain = html.find("<tr><td>");
  ASSERT_NE(significant, std::string::npos);
  EXPECT_LT(significant, plain);
  // Both sides with their intervals.
  const size_t row = html.find("<td>games.slots.goldPerPlay</td><td>10");
  ASSERT_NE(row, std::string::npos);
  // Cut to this one row, so that the signs of other figures are not counted.
  const std::string cells = html.substr(row, html.find("</tr>", row) - row);
  EXPECT_EQ(std::count(cells.begin(), cells.end(), '\xb1'), 2) << cells;  // the second byte of "±"
}

}  // namespace
