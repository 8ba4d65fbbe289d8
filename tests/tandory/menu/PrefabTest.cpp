/*
 * Launches the game with the menu prefab either as shipped or with one named object cut out, and
 * checks how loading reports the gap. The cut copy is written to a temporary file and put in place
 * of the prefab before launch. The shipped menu is then checked for sprite names its atlas cannot
 * supply.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../manager/GameWorldFixture.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/gfx/SpriteAtlas.h"

namespace {

using Tandory::UI::TD_UIManager;

// Reads the asset afresh for each call, so the caller may edit the result freely. A missing or
// malformed file makes parse throw.
nlohmann::json ShippedMenu() {
  std::ifstream in(std::string(TANDORY_ASSETS) + "/TD_Prefabs/TD_MenuPanel.json");
  return nlohmann::json::parse(in);
}

// Searches depth first and removes the first match with its whole subtree. The root's own name is
// not compared, and false means no descendant had the name.
bool RemoveNamed(nlohmann::json& node, const std::string& name) {
  if (!node.contains("children")) return false;
  auto& children = node["children"];
  for (auto it = children.begin(); it != children.end(); ++it) {
    if ((*it)["name"] == name) {
      // Erasing invalidates the iterator, so the function returns at once and does not go on with
      // the loop.
      children.erase(it);
      return true;
    }
    if (RemoveNamed(*it, name)) return true;
  }
  return false;
}

// The shipped menu with one widget taken out.
class MenuPrefabTest : public GameWorldFixture {
 protected:
  // Runs during Launch, so a test must set missing_ before launching. Left empty, the shipped
  // prefab is used.
  void BeforeLaunch(engine::World& world) override {
    if (missing_.empty()) return;
    nlohmann::json menu = ShippedMenu();
    ASSERT_TRUE(RemoveNamed(menu, missing_)) << missing_;
    file_ = std::filesystem::path(::testing::TempDir()) / ("menu-without-" + missing_ + ".json");
    // The stream is a temporary: it closes at the end of this statement, so the file is complete
    // before the override points to it.
    std::ofstream(file_) << menu.dump();
    world.resources().Override("TD_Prefabs/TD_MenuPanel", file_);
  }
  // The world goes down before its override file is deleted. The error code keeps a failed delete
  // from throwing.
  void TearDown() override {
    GameWorldFixture::TearDown();
    std::error_code ec;
    if (!file_.empty()) std::filesystem::remove(file_, ec);
  }
  std::string missing_;
  std::filesystem::path file_;
};

TEST_F(MenuPrefabTest, AMenuWithoutOneOfItsWidgetsFailsToLoadNamingIt) {
  missing_ = "btn_RD";
  Launch();
  Frames(2);
  EXPECT_EQ(TD_UIManager::Instance->MenuPanel, nullptr);
  EXPECT_TRUE(Logged(engine::Log::Level::Error, "prefab TD_MenuPanel: no object named btn_RD"));
  // The layer goes on: the hooks say the menu is missing, the refreshers have nothing to refresh.
  Manager().HideOrShowTDMenu(false);
  EXPECT_TRUE(Logged(engine::Log::Level::Warning, "HideOrShow TD_MenuPanel Error : panel has not show."));
  // Spending asks for an immediate refresh, which must get by with a null MenuPanel.
  Manager().Add_Save_RedDiamond(-1);
  TD_UIManager::Instance->UpdateMenuPanel_GoldText();
  Frames(2);
}

TEST_F(MenuPrefabTest, TheShippedMenuNamesOnlySpritesItsAtlasHas) {
  Launch();
  Frames(1);
  Tandory::UI::TD_MenuPanel* menu = TD_UIManager::Instance->MenuPanel.get();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->MenuAtlas, nullptr);
  for (std::string_view name :
       {Tandory::UI::TD_MenuPanel::str_BlueBgSP_name, Tandory::UI::TD_MenuPanel::str_GreenBgSP_name,
        Tandory::UI::TD_MenuPanel::str_OrangeBgSP_name, Tandory::UI::TD_MenuPanel::str_GuidDiamond_name,
        Tandory::UI::TD_MenuPanel::str_GuidDollar_name, Tandory::UI::TD_MenuPanel::str_GuidStarcoin_name,
        Tandory::UI::TD_MenuPanel::str_GuidSSS_name, std::string_view("TD_Sprite_Menu_CashA")})
    EXPECT_NE(menu->MenuAtlas->GetSprite(name), nullptr) << name;
  // rfind with position 0 matches only at the start of the line, so npos means the line does not
  // begin with this text.
  for (const auto& line : world_->log().lines())
    EXPECT_EQ(line.text.rfind("Load TD_MenuPanel Error", 0), std::string::npos) << line.text;
}

}  // namespace
