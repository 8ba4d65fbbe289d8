/*
 * Builds day cells from JSON and checks which widgets TD_PopPanel_Sign_Day picks up and what
 * SetDay writes into them. DayCell describes the object tree, Cell instantiates it in the launched
 * world and returns the component, and the tests read the component's widget pointers directly.
 * The sprites are compared by address, not by content.
 */
#include <nlohmann/json.hpp>

#include "Tandory/UI/PopPanels/TD_PopPanel_Sign_Day.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tandory/manager/GameWorldFixture.h"

namespace {

using Tandory::TD_PopPanel_Sign_Day;

nlohmann::json Widget(const char* name, const char* type) {
  return {{"name", name}, {"components", {{{"type", type}}}}};
}

// A day cell as a strip would place it: day text, reward icon, amount text, tick.
nlohmann::json DayCell(bool withAllChildren = true) {
  // The order of the children matters, because the component finds them by index: 0 day, 1 icon, 2
  // amount, 3 tick.
  nlohmann::json children = {Widget("day", "Text"), Widget("icon", "Image")};
  if (withAllChildren) {
    children.push_back(Widget("amount", "Text"));
    children.push_back({{"name", "tick"}});
  }
  return {{"name", "TD_PopPanel_Sign_Day"},
          {"components", {{{"type", "Image"}}, {{"type", "TD_PopPanel_Sign_Day"}}}},
          {"children", children}};
}

engine::Sprite Named(const char* name) {
  engine::Sprite sprite;
  sprite.name = name;
  return sprite;
}

class SignDayTest : public GameWorldFixture {
 protected:
  void SetUp() override { Launch(); }

  TD_PopPanel_Sign_Day& Cell(const nlohmann::json& prefab) {
    // No frame runs between this call and the first reads in the tests, so the widget lookup must
    // be complete when instantiation returns.
    engine::GameObject* object = world_->resources().InstantiateJson(prefab, "TD_PopPanel_Sign_Day", nullptr);
    EXPECT_NE(object, nullptr);
    return *object->GetComponent<TD_PopPanel_Sign_Day>();
  }

  // SetDay receives the addresses of these sprites, so they are kept as members that last for the
  // whole test.
  engine::Sprite bg_ = Named("TD_Sign_Bg");
  engine::Sprite gold_ = Named("TD_Gold");
};

TEST_F(SignDayTest, TakesItsWidgetsFromItsChildrenInOrder) {
  TD_PopPanel_Sign_Day& cell = Cell(DayCell());
  engine::GameObject& self = cell.gameObject();
  EXPECT_EQ(cell.text_day, self.GetChild(0)->GetComponent<engine::Text>());
  EXPECT_EQ(cell.img_rewardIcon, self.GetChild(1)->GetComponent<engine::Image>());
  EXPECT_EQ(cell.text_rewardNum, self.GetChild(2)->GetComponent<engine::Text>());
  EXPECT_EQ(cell.go_sure, self.GetChild(3));
  // The background is the Image on the cell's own object, not one of its children.
  EXPECT_EQ(cell.img_bg, self.GetComponent<engine::Image>());
}

TEST_F(SignDayTest, SetDayFillsTheCell) {
  struct Case {
    int32_t day;
    bool get;
    std::string rewardNum;
    std::string label;
  };
  // The amount is passed on as text without reformatting: "0.50" keeps its last zero and an empty
  // string gives an empty label.
  const Case cases[] = {
      {3, true, "100", "Day 3"},
      {12, false, "0.50", "Day 12"},
      {0, false, "", "Day 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TD_PopPanel_Sign_Day& cell = Cell(DayCell());
    // Starts the tick in the opposite state, so the check below passes only if SetDay switches it.
    // With get true it starts inactive and must end active.
    cell.go_sure->SetActive(!c.get);
    cell.SetDay(c.day, c.get, &bg_, &gold_, c.rewardNum);
    EXPECT_EQ(cell.text_day->text, c.label);
    EXPECT_EQ(cell.img_bg->sprite, &bg_);
    EXPECT_EQ(cell.img_rewardIcon->sprite, &gold_);
    EXPECT_EQ(cell.text_rewardNum->text, c.rewardNum);
    EXPECT_EQ(cell.go_sure->activeSelf(), c.get);
  }
}

TEST_F(SignDayTest, ACellMissingChildrenLogsThemAndStillFillsTheRest) {
  TD_PopPanel_Sign_Day& cell = Cell(DayCell(false));
  EXPECT_TRUE(
      Logged(engine::Log::Level::Error, "Init TD_PopPanel_Sign_Day Error : child 2 has no widget for text_rewardNum."));
  EXPECT_TRUE(Logged(engine::Log::Level::Error, "Init TD_PopPanel_Sign_Day Error : child 3 is missing for go_sure."));
  // Here text_rewardNum and go_sure were not found, and SetDay has to skip both and still fill the
  // others.
  cell.SetDay(5, true, &bg_, &gold_, "20");
  EXPECT_EQ(cell.text_day->text, "Day 5");
  EXPECT_EQ(cell.img_rewardIcon->sprite, &gold_);
}

}  // namespace
