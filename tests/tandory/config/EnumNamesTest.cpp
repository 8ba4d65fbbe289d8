// Names and numbers of the shared enumerations are a stored contract: keys,
// sprite names and saved integers are built from them, so each enumeration is
// checked against its full listed table, in both directions.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "Tandory/TD_Dice_BrickType.h"
#include "Tandory/TD_EnumRegistry.h"
#include "Tandory/TD_GamePanelType.h"
#include "Tandory/TD_Guid_Type.h"
#include "Tandory/TD_MenuFlyTarget.h"
#include "Tandory/TD_PlayAudioType.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/TD_PopRewardPanel_RewardType.h"
#include "Tandory/TD_RewardPanelType.h"
#include "Tandory/TD_RewardType.h"
#include "Tandory/TD_Shop_ItemType.h"
#include "Tandory/TD_Slots_RewardType.h"
#include "Tandory/TD_SpecialTokenType.h"
#include "Tandory/TD_Wheel_RewardType.h"

namespace {

using Listed = std::initializer_list<std::pair<int32_t, std::string_view>>;

// Looks only at numbers and ignores the names, so it answers whether a number is taken, which is
// what the gap scan below needs. An empty table gives false.
bool IsListed(Listed listed, int32_t value) {
  for (const auto& [number, name] : listed) {
    if (number == value) return true;
  }
  return false;
}

// Every listed pair prints and parses both ways, through the typed helpers and
// through the by-type-name registry; no other number in a wide band has a name.
template <typename E>
void ExpectExactNames(std::string_view typeName, Listed listed) {
  // Every enumeration goes through the same lines here, so the trace is what tells a failure
  // message which type it came from.
  SCOPED_TRACE(std::string(typeName));
  // Fatal on purpose: the type name is the key for the registry calls below, and with a wrong key
  // each of them would fail for a reason that has nothing to do with the pairs.
  ASSERT_EQ(Tandory::EnumTraits<E>::typeName, typeName);
  // Equal sizes close the hole the band scan leaves. An extra entry numbered 40 lies outside
  // -3..24 and shows up only in this count. Together with the loop, which finds each listed pair,
  // it makes the table neither larger nor smaller than the list.
  EXPECT_EQ(Tandory::EnumTraits<E>::entries.size(), listed.size()) << "names beyond the listed ones";
  for (const auto& [number, name] : listed) {
    const E value = static_cast<E>(number);
    // The unqualified call is resolved through the namespace of E, so it checks that a Name
    // function is found beside the enumeration itself. The next line asks the same of the
    // qualified one, and both must agree.
    EXPECT_EQ(Name(value), name) << "value " << number;
    EXPECT_EQ(Tandory::Name(value), name) << "value " << number;
    EXPECT_EQ(Tandory::EnumNameOrNumber(value), name) << "value " << number;
    EXPECT_EQ(Tandory::ParseEnum<E>(name), value) << name;
    // The parsers return an optional. Comparing it directly with the number also covers a failed
    // parse, because an empty optional equals no number.
    EXPECT_EQ(Tandory::ParseEnumValue(typeName, name), number) << name;
    EXPECT_EQ(Tandory::EnumValueName(typeName, number), name) << "value " << number;
  }
  // The band holds 28 numbers, reaching below zero and past 17, the highest listed number. For
  // TD_PopPanelType 13 of them are listed, which leaves 15 to check here, 14 among them.
  for (int32_t number = -3; number <= 24; ++number) {
    if (IsListed(listed, number)) continue;
    const E value = static_cast<E>(number);
    // An unlisted number has an empty name, while the two text helpers fall back to its decimal
    // digits: 14 in TD_PopPanelType gives "" from Name and "14" from the others. Callers that must
    // tell the two apart need Name.
    EXPECT_EQ(Name(value), "") << "unlisted value " << number;
    EXPECT_EQ(Tandory::EnumNameOrNumber(value), std::to_string(number));
    EXPECT_EQ(Tandory::EnumValueText(typeName, number), std::to_string(number));
  }
}

}  // namespace

// The spelling "Watermalen" is part of the stored contract. Correcting it in the enumeration would
// break this table, and the parser test below expects "Watermelon" to be refused.
TEST(EnumNames, TD_RewardType) {
  ExpectExactNames<Tandory::TD_RewardType>("TD_RewardType", {{0, "Gold"},
                                                             {1, "Cash"},
                                                             {2, "Diamond"},
                                                             {3, "StarCoin"},
                                                             {4, "Cherry"},
                                                             {5, "Orange"},
                                                             {6, "Watermalen"},
                                                             {7, "SSS"},
                                                             {8, "ScratchTicket"},
                                                             {9, "WheelTicket"},
                                                             {10, "RedDiamond"}});
}

// "FreeMutipleClaim" is likewise kept letter for letter, since the comparison is exact.
TEST(EnumNames, TD_RewardPanelType) {
  ExpectExactNames<Tandory::TD_RewardPanelType>(
      "TD_RewardPanelType",
      {{0, "AdRandom"}, {1, "AdClaim"}, {2, "AdDouble"}, {3, "FreeMutipleClaim"}, {4, "FreeClaim"}});
}

// Cash is 0 and Gold is 1 here, the reverse of TD_RewardType. Casting the number of one type to
// the other would turn gold into cash, so a conversion has to go by meaning.
TEST(EnumNames, TD_PopRewardPanel_RewardType) {
  ExpectExactNames<Tandory::TD_PopRewardPanel_RewardType>(
      "TD_PopRewardPanel_RewardType",
      {{0, "Cash"}, {1, "Gold"}, {2, "Extra"}, {3, "ExtraCash"}, {4, "ExtraGold"}, {5, "SignGold"}, {6, "SignCash"}});
}

// Null comes last, at 4, so a zero integer reads as ScratchToken and not as an absent token.
TEST(EnumNames, TD_SpecialTokenType) {
  ExpectExactNames<Tandory::TD_SpecialTokenType>(
      "TD_SpecialTokenType",
      {{0, "ScratchToken"}, {1, "SlotsToken"}, {2, "DiceToken"}, {3, "WheelToken"}, {4, "Null"}});
}

// Here Null is 0, unlike TD_SpecialTokenType, so the two types need different numbers to say
// "none".
TEST(EnumNames, TD_Guid_Type) {
  ExpectExactNames<Tandory::TD_Guid_Type>("TD_Guid_Type",
                                          {{0, "Null"}, {1, "DiceGuid"}, {2, "ScratchGuid"}, {3, "SlotsGuid"}});
}

// This type sits outside the Tandory namespace, so it also proves that the traits, the unqualified
// Name and the registry work for an enumeration at global scope. TypeNum is an ordinary entry to
// them: it prints and parses as 5, which is also how many entries precede it.
TEST(EnumNames, TD_Shop_ItemTypeAtGlobalScope) {
  ExpectExactNames<::TD_Shop_ItemType>(
      "TD_Shop_ItemType",
      {{0, "Diamond"}, {1, "Dollar"}, {2, "Fruits"}, {3, "Lucky777"}, {4, "StarCoin"}, {5, "TypeNum"}});
}

// The one full table that neither starts at 0 nor runs without a gap, so a position in it is not a
// value: the first pair is 4, and the eleventh is 15.
TEST(EnumNames, TD_PopPanelType) {
  ExpectExactNames<Tandory::UI::TD_PopPanelType>("TD_PopPanelType", {{4, "ExchangePanel"},
                                                                     {5, "DiceSlotsPanel"},
                                                                     {6, "ExtraRewardPanel"},
                                                                     {7, "ShopPanel"},
                                                                     {8, "Random"},
                                                                     {9, "BuyDiceEnergy"},
                                                                     {10, "Rateus"},
                                                                     {11, "MostRewardPanel"},
                                                                     {12, "CashRewardPanel"},
                                                                     {13, "GiftPanel"},
                                                                     {15, "SettingPanel"},
                                                                     {16, "OutWheelPanel"},
                                                                     {17, "OutWheel_F_Panel"}});
}

// Pop keys share one integer space with the game panels 0..3, and 14 is a gap.
TEST(EnumNames, TD_PopPanelTypeHasNoFourteenAndNothingBelowFour) {
  using Tandory::UI::TD_PopPanelType;
  // Besides the gap at 14 this takes both edges, the numbers just under 4 and 18, the first one
  // after OutWheel_F_Panel.
  for (int32_t number : {-1, 0, 1, 2, 3, 14, 18}) {
    EXPECT_FALSE(Tandory::IsNamedValue(static_cast<TD_PopPanelType>(number))) << number;
    EXPECT_EQ(Tandory::EnumNameOrNumber(static_cast<TD_PopPanelType>(number)), std::to_string(number));
  }
  // Walks the real entries instead of a list of numbers, so a stray entry is caught whatever its
  // number or name.
  for (const auto& entry : Tandory::EnumTraits<TD_PopPanelType>::entries) {
    EXPECT_GE(Tandory::ToInt(entry.value), 4) << entry.name;
    EXPECT_NE(Tandory::ToInt(entry.value), 14) << entry.name;
  }
}

// The numbers must end at 3. A fifth game panel at 4 would take the key of ExchangePanel, because
// both types draw on one range of integers.
TEST(EnumNames, TD_GamePanelType) {
  ExpectExactNames<Tandory::UI::TD_GamePanelType>(
      "TD_GamePanelType", {{0, "ScratchPanel"}, {1, "DicePanel"}, {2, "SlotsPanel"}, {3, "WheelPanel"}});
}

// Many names match TD_RewardType but their numbers do not: Cherry is 7 here and 4 there. Names do
// not carry over throughout either, as gold is "OneGold" here, so moving between the types takes
// an explicit mapping.
TEST(EnumNames, TD_MenuFlyTarget) {
  ExpectExactNames<Tandory::UI::TD_MenuFlyTarget>("TD_MenuFlyTarget", {{0, "OneGold"},
                                                                       {1, "Cash"},
                                                                       {2, "StarCoin"},
                                                                       {3, "ScratchTicket"},
                                                                       {4, "Scratch"},
                                                                       {5, "SSS"},
                                                                       {6, "Orange"},
                                                                       {7, "Cherry"},
                                                                       {8, "Watermalen"},
                                                                       {9, "Diamond"},
                                                                       {10, "WheelTicket"},
                                                                       {11, "RedDiamond"}});
}

TEST(EnumNames, TD_PlayAudioType) {
  ExpectExactNames<Tandory::Audio::TD_PlayAudioType>("TD_PlayAudioType",
                                                     {{0, "Button"}, {1, "SpinDice"}, {2, "SpinSlots"}, {3, "Fly"}});
}

// Empty is 5 and Cash is 0, so a board filled with zeros would read as cash bricks, not as empty
// ones.
TEST(EnumNames, TD_Dice_BrickType) {
  ExpectExactNames<Tandory::GameConfig::TD_Dice_BrickType>(
      "TD_Dice_BrickType", {{0, "Cash"}, {1, "Gold"}, {2, "Slots"}, {3, "Scratch"}, {4, "StarCoin"}, {5, "Empty"}});
}

// Null is not the last value: SS_Other follows it at 9. Code that treats Null as the end of the
// range would miss that entry.
TEST(EnumNames, TD_Slots_RewardType) {
  ExpectExactNames<Tandory::GameConfig::TD_Slots_RewardType>("TD_Slots_RewardType", {{0, "Gold"},
                                                                                     {1, "Diamond"},
                                                                                     {2, "Cash"},
                                                                                     {3, "Gift"},
                                                                                     {4, "Cherry"},
                                                                                     {5, "Orange"},
                                                                                     {6, "Watermalen"},
                                                                                     {7, "SSS"},
                                                                                     {8, "Null"},
                                                                                     {9, "SS_Other"}});
}

// TypeNum equals the count of the eight entries before it, so a new reward placed ahead of it
// moves its number and this table must change with it.
TEST(EnumNames, TD_Wheel_RewardType) {
  ExpectExactNames<Tandory::GameConfig::TD_Wheel_RewardType>("TD_Wheel_RewardType", {{0, "Gold"},
                                                                                     {1, "Cash"},
                                                                                     {2, "Scratch"},
                                                                                     {3, "Gift"},
                                                                                     {4, "StarCoin"},
                                                                                     {5, "WheelTicket"},
                                                                                     {6, "Diamond"},
                                                                                     {7, "RedDiamond"},
                                                                                     {8, "TypeNum"}});
}

// An enumeration declared only here: its declaration alone makes it reachable by
// its type name, with no list elsewhere to add it to.
namespace registry_probe {
// The numbers 2 and 5 are neither consecutive nor zero-based, so a registry that confused a
// position with a value would be found out.
#define TD_PROBE_TYPE_VALUES(X) \
  X(First, 2)                   \
  X(Second, 5)
// The list macro is handed over by name and expanded here, so it has to stay defined up to this
// line and can be dropped right after it.
TD_ENUM(TD_ProbeType, TD_PROBE_TYPE_VALUES);
#undef TD_PROBE_TYPE_VALUES
}  // namespace registry_probe

TEST(EnumNames, RegistryKnowsEveryEnumerationOnceFromItsDeclaration) {
  const std::vector<std::string_view> expected{"TD_Dice_BrickType",
                                               "TD_GamePanelType",
                                               "TD_Guid_Type",
                                               "TD_MenuFlyTarget",
                                               "TD_PlayAudioType",
                                               "TD_PopPanelType",
                                               "TD_PopRewardPanel_RewardType",
                                               "TD_ProbeType",
                                               "TD_RewardPanelType",
                                               "TD_RewardType",
                                               "TD_Shop_ItemType",
                                               "TD_Slots_RewardType",
                                               "TD_SpecialTokenType",
                                               "TD_Wheel_RewardType"};
  // Every enumeration declared in the headers this test includes, and any other
  // the binary links, once each, in a fixed (alphabetical) order.
  const std::vector<std::string_view> names = Tandory::EnumTypeNames();
  // Order is checked first because the next check depends on it: adjacent_find sees only
  // neighbours, and equal names are sure to be neighbours only in a sorted list.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a type listed twice";
  // Looks up each expected name instead of comparing whole lists, so further enumerations linked
  // into the binary do not fail the test.
  for (std::string_view name : expected) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_TRUE(Tandory::IsEnumType(name)) << name;
    EXPECT_FALSE(Tandory::EnumValueNames(name).empty()) << name;
  }
  EXPECT_EQ(Tandory::EnumValueNames("TD_Guid_Type"),
            (std::vector<std::string_view>{"Null", "DiceGuid", "ScratchGuid", "SlotsGuid"}));
  // Second is the second entry but must parse to its declared 5. The 3 on the next line falls
  // between the two probe values, so it comes back as digits.
  EXPECT_EQ(Tandory::ParseEnumValue("TD_ProbeType", "Second"), 5);
  EXPECT_EQ(Tandory::EnumValueText("TD_ProbeType", 3), "3");
}

// The parser takes only an exact listed name: no case folding, no spaces, no numbers,
// no name of a neighbouring enumeration.
TEST(EnumParse, RejectsEverythingButAnExactName) {
  struct Case {
    std::string_view enumName;
    std::string_view text;
  };
  // Each text is a near miss of some kind. "OneGold" and "Empty" are real names, but of other
  // enumerations. "14" shows that the digits printed for an unlisted number do not parse back, so
  // that fallback runs one way only.
  const Case cases[] = {
      {"TD_RewardType", "gold"},
      {"TD_RewardType", "Gold "},
      {"TD_RewardType", " Gold"},
      {"TD_RewardType", ""},
      {"TD_RewardType", "0"},
      {"TD_RewardType", "Watermelon"},
      {"TD_RewardType", "OneGold"},
      {"TD_RewardType", "TD_RewardType.Gold"},
      {"TD_Shop_ItemType", "Lucky 777"},
      {"TD_Shop_ItemType", "lucky777"},
      {"TD_Slots_RewardType", "SS_other"},
      {"TD_Slots_RewardType", "NULL"},
      {"TD_PopPanelType", "OutWheel_f_Panel"},
      {"TD_PopPanelType", "14"},
      {"TD_Wheel_RewardType", "Empty"},
      {"TD_Dice_BrickType", "Diamond"},
  };
  for (const Case& c : cases) {
    // The quotes in the message make an empty text or a stray space visible when a case fails.
    EXPECT_EQ(Tandory::ParseEnumValue(c.enumName, c.text), std::nullopt) << c.enumName << " \"" << c.text << "\"";
  }
  EXPECT_EQ(Tandory::ParseEnum<Tandory::TD_RewardType>("gold"), std::nullopt);
  EXPECT_EQ(Tandory::ParseEnum<::TD_Shop_ItemType>("Dollars"), std::nullopt);
}

// Type names are case-sensitive too. For an unknown type even EnumValueText gives nothing,
// although for a known one it falls back to digits, so an empty result there means a wrong type
// name and not a wrong number.
TEST(EnumParse, UnknownEnumerationNameGivesNothing) {
  EXPECT_FALSE(Tandory::IsEnumType("TD_Unknown"));
  EXPECT_FALSE(Tandory::IsEnumType("td_rewardtype"));
  EXPECT_EQ(Tandory::ParseEnumValue("TD_Unknown", "Gold"), std::nullopt);
  EXPECT_EQ(Tandory::EnumValueName("TD_Unknown", 0), std::nullopt);
  EXPECT_EQ(Tandory::EnumValueText("TD_Unknown", 0), std::nullopt);
  EXPECT_TRUE(Tandory::EnumValueNames("TD_Unknown").empty());
}
