/*
 * Renders a report of two made-up players to HTML and searches the text for its table cells, chart
 * titles and drawing sizes. Player fills a tally by hand, AddPlayer joins the two into one run,
 * and the report built from that goes to the page. The totals, prize counts and day figures in
 * Player must agree with each other, as nothing here derives them from single plays.
 */
#include <gtest/gtest.h>

#include <string>

#include "sim/Report.h"
#include "sim/ReportPage.h"

namespace {

// Two players of one day at the slots, their first spin scripted; one won cash.
sim::Tally Player(int64_t gold, int64_t cents) {
  sim::Tally t;
  t.players = 1;
  const size_t slots = static_cast<size_t>(sim::Game::Slots);
  sim::GameTally& all = t.games[slots];
  all.plays = 2;
  all.goldWon = gold + 10;
  all.cashWon = cents;
  all.hits = 2;
  // Here gold must not be 10 nor cents 0: the two pairs would then share a key and the counts
  // would no longer add up to the two plays.
  all.goldPrizes = {{10, 1}, {gold, 1}};
  all.cashPrizes = {{0, 1}, {cents, 1}};
  // The scripted spin is counted here and in the slots' totals too, which leaves one play for the
  // steady row.
  sim::GameTally& first = t.scripted[slots];
  first.plays = 1;
  first.goldWon = 10;
  first.hits = 1;
  first.goldPrizes = {{10, 1}};
  first.cashPrizes = {{0, 1}};
  sim::DayTally& day = t.days.emplace_back();
  day.players = 1;
  day.goldSources = all.goldWon;
  day.cashSources = cents;
  day.redeemAffordable[1] = cents >= 2000 ? 1 : 0;
  return t;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ReportPageTest, ThePageShowsIntervalsMoneyAndTheChartsOfEachPart) {
  sim::Tally run;
  run.AddPlayer(Player(300, 2500));
  run.AddPlayer(Player(500, 150));
  const std::string html = sim::ReportPage::Html(sim::Report::Build(sim::RunInfo{}, run));
  // Cash is tallied in cents: 2500 and 150 make 2650, or 1325 for each of two players, shown as
  // $13.25.
  EXPECT_NE(html.find("<td>$13.25 ± $"), std::string::npos) << "cash sources per player, as money with its interval";
  EXPECT_NE(html.find("<td>scripted first spins</td>"), std::string::npos);
  EXPECT_NE(html.find("<td>steady play</td>"), std::string::npos);
  for (const char* title :
       {"slots: share of plays by gold prize", "slots: share of plays by cash prize", "Gold balance at the day's end",
        "Cash balance at the day's end", "Share of players able to afford each row",
        "Share of players who could afford each row at least once by the day",
        "Share of players who traded each row at least once by the day"})
    EXPECT_NE(html.find(title), std::string::npos) << title;
  EXPECT_NE(html.find("scripted first spins</text>"), std::string::npos) << "the histogram's scripted series";
  // Every chart takes the page's width and scales its drawing to it.
  const size_t charts = Count(html, "<svg ");
  // Without this lower bound the next check would also pass on a page with no charts.
  EXPECT_GT(charts, 10u);
  EXPECT_EQ(Count(html, "viewBox=\"0 0 960 280\" width=\"100%\""), charts);
  EXPECT_EQ(html.find("<script"), std::string::npos);
}

}  // namespace
