#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ShopFixture.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/RectTransform.h"

namespace {

using Tandory::Save::TD_SaveManager;

class ShopScreenTest : public ShopFixture {};

// Decided again on every show: the remote switch may allow it later in the run.
TEST_F(ShopScreenTest, TheCashOutLinkShowsOnlyWhileTheSwitchAllowsIt) {
  const bool allowed[] = {false, true, true, false};
  for (bool allow : allowed) {
    SCOPED_TRACE(allow);
    Manager().NeedShowRedeemShopButton = allow;
    OpenShop();
    EXPECT_EQ(S().btn_toURL->gameObject().activeSelf(), allow);
    CloseShop();
  }
}

TEST_F(ShopScreenTest, TheLinkOpensTheCashOutPageWithTheRedDiamondsAndLeavesTheShopOpen) {
  Manager().NeedShowRedeemShopButton = true;
  TD_SaveManager::RedDiamond(3000);
  OpenShop();
  const size_t playsBefore = world_->audio().plays().size();
  Tap(*S().btn_toURL);
  ASSERT_EQ(world_->application().openedUrls().size(), 1u);
  EXPECT_EQ(world_->application().openedUrls().back(), "https://cashout.example.com/exchange/index.html?cash=3000");
  EXPECT_EQ(world_->audio().plays().size(), playsBefore) << "the link plays no sound";
  Settle();
  EXPECT_TRUE(ShopOpen());
}

// Creation moves the header and the list down on screens at least twice as tall
// as wide (in whole numbers), so a notch does not cover them.
TEST_F(ShopScreenTest, TallScreensMoveTheHeaderAndTheListBy87) {
  struct Placement {
    engine::Vector2 topPos, midPos, midSize, bottomPos;
  };
  const auto measure = [&](int32_t height) {
    host::GameWorldOptions options;
    options.screenHeight = height;
    Relaunch(options);
    OpenShop();
    return Placement{S().rect_Top->anchoredPosition(), S().rect_Mid->anchoredPosition(), S().rect_Mid->sizeDelta(),
                     S().rect_Bottom->anchoredPosition()};
  };
  // A square screen never moves anything: the placement the prefab declares.
  const Placement declared = measure(1080);
  struct Case {
    int32_t height;
    float shift;
  };
  for (const Case& c : {Case{1920, 0.0f}, Case{2159, 0.0f}, Case{2160, -87.0f}, Case{2400, -87.0f}}) {
    SCOPED_TRACE("1080x" + std::to_string(c.height));
    const Placement p = measure(c.height);
    EXPECT_FLOAT_EQ(p.topPos.y, declared.topPos.y + c.shift);
    EXPECT_FLOAT_EQ(p.midSize.y, declared.midSize.y + c.shift);
    EXPECT_FLOAT_EQ(p.midPos.y, declared.midPos.y + c.shift / 2);
    EXPECT_FLOAT_EQ(p.topPos.x, declared.topPos.x);
    EXPECT_FLOAT_EQ(p.midPos.x, declared.midPos.x);
    EXPECT_FLOAT_EQ(p.midSize.x, declared.midSize.x);
    EXPECT_FLOAT_EQ(p.bottomPos.y, declared.bottomPos.y) << "the footer stays where it is";
  }
}

// On a tall screen the moved header still sits below the top edge and above the list.
TEST_F(ShopScreenTest, OnATallScreenTheHeaderClearsTheNotchAndTheList) {
  host::GameWorldOptions options;
  options.screenHeight = 2160;
  Relaunch(options);
  OpenShop();
  const engine::Rect top = S().rect_Top->screenRect();
  const engine::Rect firstRow = S().items[0]->transform().screenRect();
  EXPECT_FLOAT_EQ(top.y + top.height, 2160.0f - 87.0f);
  EXPECT_LE(firstRow.y + firstRow.height, top.y);
}

// A shop prefab with fewer than five rows: one line, the rows it has still
// work, and the pop opens and can be left with nothing stored lost.
TEST_F(ShopScreenTest, AShopWithFewerThanFiveRowsLogsOnceAndStillOpensAndCloses) {
  std::ifstream in(std::string(TANDORY_ASSETS) + "/TD_Prefabs/TD_PopPanels/TD_PopPanel_Shop.json");
  nlohmann::json prefab = nlohmann::json::parse(in);
  for (auto& child : prefab["children"]) {
    if (child["name"] != "rect_Mid") continue;
    auto& rows = child["children"];
    rows.erase(rows.begin() + 3, rows.end());  // the Lucky777 and StarCoin rows
  }
  const std::filesystem::path file = PerTestDir("shop-short") / "TD_PopPanel_Shop.json";
  std::ofstream(file) << prefab.dump();
  overrides_["TD_Prefabs/TD_PopPanels/TD_PopPanel_Shop"] = file;
  Relaunch();
  Hold(Item::Diamond, 30000);
  Hold(Item::Lucky777, 10);
  Hold(Item::StarCoin, 4);

  OpenShop();
  EXPECT_EQ(LinesContaining("Load TD_PopPanel_Shop Error : the shop has fewer than 5 rows."), 1) << LogText();
  EXPECT_EQ(S().items[3], nullptr);
  EXPECT_EQ(S().items[4], nullptr);
  Tap(GetButton(Item::Diamond).transform());
  EXPECT_EQ(Manager().Get_Save_RedDiamond(), 1000);
  CloseShop();
  EXPECT_FALSE(ShopOpen());
  OpenShop();  // a second show logs nothing more
  CloseShop();
  EXPECT_EQ(LinesContaining("the shop has fewer than 5 rows"), 1);
  EXPECT_EQ(Held(Item::Lucky777), 10);
  EXPECT_EQ(Held(Item::StarCoin), 4);
  EXPECT_EQ(Held(Item::Diamond), 0);
}

}  // namespace
