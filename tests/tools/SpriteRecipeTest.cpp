/*
 * Checks how art::Classify picks a recipe from nothing but an atlas name and a sprite name. The
 * main test walks kCases, comparing the art of each row and the icon, number or flag where the row
 * gives one, with Describe naming the sprite and its result in failure output. Two smaller tests
 * cover what the table has no column for: the reel set of a reel strip, and the tone that a colour
 * word gives a button.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tools/art/SpriteRecipe.h"

using art::Art;
using art::Icon;

namespace {

// A sprite name and what it must be drawn as. The names are the layer's own;
// many carry the word of another kind ("CashReward_Card", "Wheel_Gold",
// "Menu_CashoutTips"), which is what these cases guard.
struct Case {
  // Passed to Classify together with the sprite name. Rows fill the members by position, so
  // `std::nullopt` holds the place of an unchecked value when a later one is given.
  const char* atlas;
  const char* sprite;
  Art art;
  std::optional<Icon> icon = std::nullopt;
  std::optional<int> number = std::nullopt;
  // Three states: true and false are both compared with the recipe, and an empty optional leaves
  // the recipe's flag unchecked.
  std::optional<bool> flag = std::nullopt;
};

// The icon is printed as its enumerator's number, so a wrong one has to be looked up in the order
// of the Icon enum.
std::string Describe(const Case& c, const art::Recipe& r) {
  return std::string(c.atlas) + ":" + c.sprite + " drawn as " + std::string(art::ArtName(r.art)) + " icon " +
         std::to_string(static_cast<int>(r.icon)) + " number " + std::to_string(r.number) + " flag " +
         std::to_string(r.flag);
}

// Some rows differ by one detail that decides the result. Gold is a single Coin on the menu but
// Coins on the wheel. SlotsOn is a GameTab with its flag true, while SlotsA is a plain
// SlotMachineLit icon. Numbers are not always copied from the name: Dice0 to Dice5 count from zero
// and pips from one, so Dice5 must give 6, whereas BG2 gives 2 and T3 gives 3. LightA and LightB
// become phases 0 and 1. The last row fixes the fallback: a name with no known word is drawn as a
// Panel.
const Case kCases[] = {
    // Prizes keep their own picture whatever panel they are in.
    {"TD_PopPanel_Reward", "TD_Sprite_Reward_Gold", Art::Icon, Icon::Coins},
    {"TD_PopPanel_Shop", "TD_Sprite_Shop_OneGold", Art::Icon, Icon::Coin},
    {"TD_MenuPanel", "TD_Sprite_Menu_Gold", Art::Icon, Icon::Coin},
    {"TD_MenuPanel", "TD_Sprite_Menu_CashA", Art::Icon, Icon::CashStack},
    {"TD_MenuPanel", "TD_Sprite_Menu_CashB", Art::Icon, Icon::Dollar},
    {"TD_PopPanel_CashReward", "TD_Sprite_CashReward_CashIconB", Art::Icon, Icon::Dollar},
    {"TD_MenuPanel", "TD_Sprite_Menu_RedDiamond", Art::Icon, Icon::RedDiamond},
    {"TD_PopPanel_Reward", "TD_Sprite_Reward_Diamond", Art::Icon, Icon::Diamond},
    {"TD_PopPanel_Reward", "TD_Sprite_Reward_SSS", Art::Icon, Icon::Seven},
    {"TD_PopPanel_Reward", "TD_Sprite_Reward_WheelTicket", Art::Icon, Icon::WheelTicket},
    {"TD_PopPanel_Shop", "TD_Sprite_Shop_Scratch", Art::Icon, Icon::ScratchTicket},
    {"TD_MenuPanel", "TD_Sprite_Menu_DiceToken", Art::Icon, Icon::Die},
    {"TD_GamePanel_Wheel", "TD_Sprite_Wheel_Gold", Art::Icon, Icon::Coins},
    {"TD_GamePanel_Wheel", "TD_Sprite_Wheel_WheelTicket", Art::Icon, Icon::WheelTicket},
    {"TD_GamePanel_Wheel", "TD_Sprite_Wheel_StarCoin", Art::Icon, Icon::StarCoin},
    // Pieces whose names also name a prize or a game.
    {"TD_PopPanel_CashReward", "TD_Sprite_CashReward_Card", Art::Card},
    {"TD_PopPanel_CashReward", "TD_Sprite_CashReward_Light", Art::Rays},
    {"TD_PopPanel_CashReward", "TD_Sprite_CashReward_RemainBG", Art::Field},
    {"TD_PopPanel_CashReward", "TD_Sprite_CashReward_Giveup", Art::Link},
    {"TD_PopPanel_CashReward", "TD_Sprite_CashReward_AdIcon", Art::Icon, Icon::Video},
    {"TD_MenuPanel", "TD_Sprite_Menu_CashoutTips", Art::Tip},
    {"TD_MenuPanel", "TD_Sprite_Menu_TimeBG", Art::Field},
    {"TD_MenuPanel", "TD_Sprite_Menu_TopBar", Art::Bar, std::nullopt, std::nullopt, true},
    {"TD_MenuPanel", "TD_Sprite_Menu_BottomBar", Art::Bar, std::nullopt, std::nullopt, false},
    {"TD_MenuPanel", "TD_Sprite_Menu_Back", Art::RoundButton, Icon::Back},
    {"TD_MenuPanel", "TD_Sprite_Menu_Setting", Art::RoundButton, Icon::Gear},
    {"TD_PopPanel_Rateus", "TD_Sprite_Rateus_No", Art::Button},
    {"TD_PopPanel_Rateus", "TD_Sprite_Rateus_Stars", Art::StarRow, std::nullopt, 5},
    {"TD_PopPanel_Reward", "TD_Sprite_RewardPop_Frame", Art::Frame},
    // The menu's game tabs on and off.
    {"TD_MenuPanel", "TD_Sprite_Menu_SlotsOn", Art::GameTab, Icon::SlotMachine, std::nullopt, true},
    {"TD_MenuPanel", "TD_Sprite_Menu_ScratchOff", Art::GameTab, Icon::ScratchTicket, std::nullopt, false},
    {"TD_MenuPanel", "TD_Sprite_Menu_WheelOff", Art::GameTab, Icon::Wheel, std::nullopt, false},
    {"TD_MenuPanel", "TD_Sprite_Menu_SlotsA", Art::Icon, Icon::SlotMachineLit},
    // The out-wheel on the menu.
    {"TD_MenuPanel", "TD_Sprite_Menu_OutWheelBase", Art::WheelDisc},
    {"TD_MenuPanel", "TD_Sprite_Menu_OutWheelFrame", Art::WheelRim},
    {"TD_MenuPanel", "TD_Sprite_Menu_OutWheelPointer", Art::WheelPointer},
    // Guides.
    {"TD_MenuPanel", "TD_Sprite_Menu_Guid_B", Art::GuideBubble},
    {"TD_MenuPanel", "TD_Sprite_Menu_GuidDiamond", Art::GuideIcon, Icon::Diamond},
    {"TD_MenuPanel", "TD_Sprite_Menu_GuidSSS", Art::GuideIcon, Icon::Seven},
    {"TD_MenuPanel", "TD_Sprite_Menu_GuidDown", Art::ArrowDown},
    // The games.
    {"TD_GamePanel_Slots", "TD_Sprite_Slots_LightA", Art::BulbFrame, std::nullopt, 0},
    {"TD_GamePanel_Slots", "TD_Sprite_Slots_LightB", Art::BulbFrame, std::nullopt, 1},
    {"TD_GamePanel_Slots", "TD_Sprite_Slots_AdSpin", Art::TextLabel, std::nullopt, std::nullopt, true},
    {"TD_GamePanel_Slots", "TD_Sprite_Slots_Spin", Art::TextLabel, std::nullopt, std::nullopt, false},
    {"TD_GamePanel_Scratch", "TD_Sprite_Scratch_T3", Art::Charm, std::nullopt, 3, true},
    {"TD_GamePanel_Scratch", "TD_Sprite_Scratch_N9", Art::Charm, std::nullopt, 9, false},
    {"TD_GamePanel_Dice", "TD_Sprites_Dice0", Art::DieFace, std::nullopt, 1},
    {"TD_GamePanel_Dice", "TD_Sprites_Dice5", Art::DieFace, std::nullopt, 6},
    {"TD_GamePanel_Dice", "TD_Sprite_DiceSlots", Art::Brick, Icon::SlotMachine, std::nullopt, true},
    {"TD_GamePanel_Dice", "TD_Sprite_DiceAmazon", Art::Brick, Icon::StarCoin, std::nullopt, true},
    {"TD_GamePanel_Dice", "TD_Sprite_DiceEmpty", Art::Brick, std::nullopt, std::nullopt, false},
    {"TD_GamePanel_Dice", "TD_Sprites_DiceOldBrick", Art::Brick, std::nullopt, std::nullopt, false},
    {"TD_GamePanel_BG", "TD_GamePanel_BG2", Art::Background, std::nullopt, 2},
    // The host game's words.
    {"Host_Match3", "gem_4_blue_diamond", Art::Gem},
    {"Host_Match3", "gem_selection_ring_glow", Art::SelectionRing},
    {"Host_Match3", "button_orange_wide", Art::Button},
    {"Host_Match3", "video_camera_icon", Art::Icon, Icon::Video},
    {"Host_Match3", "board_frame_wooden_panel", Art::BoardFrame},
    // Anything else still gets a picture.
    {"TD_Anything", "TD_Sprite_Anything_Whatever", Art::Panel},
};

}  // namespace

TEST(SpriteRecipe, NamesChooseTheirPicture) {
  for (const Case& c : kCases) {
    // Classify returns a recipe directly, with no error to look at first, so a wrong guess shows
    // up as a mismatch in the fields below.
    art::Recipe r = art::Classify(c.atlas, c.sprite);
    // The trace needs the recipe, so it follows the call; it covers the checks to the end of this
    // iteration.
    SCOPED_TRACE(Describe(c, r));
    // EXPECT lets the loop go on, so one run lists all the rows that a change to the naming rules
    // has upset.
    EXPECT_EQ(r.art, c.art);
    if (c.icon) {
      EXPECT_EQ(r.icon, *c.icon);
    }
    if (c.number) {
      EXPECT_EQ(r.number, *c.number);
    }
    // Tests for presence, not truth. DiceEmpty expects false and is compared here; a plain `if` on
    // the value would skip it.
    if (c.flag) {
      EXPECT_EQ(r.flag, *c.flag);
    }
  }
}

// "DiceSlots" contains "Slots", so matching the shorter word first would give the dice machine the
// wrong reel set.
TEST(SpriteRecipe, ReelStripTakesTheTableOfItsMachine) {
  EXPECT_EQ(art::Classify("TD_GamePanel_Slots", "TD_Sprite_Slots_Reel").reel, art::ReelSet::Slots);
  EXPECT_EQ(art::Classify("TD_PopPanel_DiceSlots", "TD_Sprite_DiceSlots_Reel").reel, art::ReelSet::DiceSlots);
  // The atlas names one machine and the sprite the other, and the sprite has to win. The name also
  // says Strip instead of Reel.
  EXPECT_EQ(art::Classify("TD_GamePanel_Slots", "TD_Sprite_DiceSlots_Strip").reel, art::ReelSet::DiceSlots);
}

// Both sprites are buttons, so the difference in tone can come only from the colour word in the
// name. Grey and green share their first three letters, which a match on a shortened word would
// confuse.
TEST(SpriteRecipe, AColourWordTintsTheWidget) {
  const art::Tone grey = art::Classify("Host_Match3", "button_grey_small").tone;
  const art::Tone green = art::Classify("Host_Match3", "button_green_wide").tone;
  // One channel of the mid colour stands for the tone: red for grey, green for green.
  // EXPECT_DOUBLE_EQ accepts a difference of a few rounding steps.
  EXPECT_DOUBLE_EQ(grey.mid.r, art::palette::kGrey.mid.r);
  EXPECT_DOUBLE_EQ(green.mid.g, art::palette::kGreen.mid.g);
}
