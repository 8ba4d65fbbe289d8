#pragma once
// Token kinds of the save store and the redeem shop. Declared at global scope on
// purpose: stored keys are "TD_" + "Current"/"Total" + the value's name.

#include "Tandory/TD_EnumNames.h"

enum class TD_Shop_ItemType : int32_t {
  Diamond = 0,
  Dollar = 1,  // cash in cents
  Fruits = 2,  // cherries, oranges and watermelons share one counter
  Lucky777 = 3,
  StarCoin = 4,
  TypeNum = 5,  // count of the kinds above; not a token
};

template <>
struct Tandory::EnumTraits<TD_Shop_ItemType> {
  static constexpr std::string_view typeName = "TD_Shop_ItemType";
  static constexpr std::array<EnumEntry<TD_Shop_ItemType>, 6> entries{{
      {TD_Shop_ItemType::Diamond, "Diamond"},
      {TD_Shop_ItemType::Dollar, "Dollar"},
      {TD_Shop_ItemType::Fruits, "Fruits"},
      {TD_Shop_ItemType::Lucky777, "Lucky777"},
      {TD_Shop_ItemType::StarCoin, "StarCoin"},
      {TD_Shop_ItemType::TypeNum, "TypeNum"},
  }};
};
static_assert(Tandory::EnumTableIsSound(Tandory::EnumTraits<TD_Shop_ItemType>::entries));

constexpr std::string_view Name(TD_Shop_ItemType value) { return Tandory::EnumName(value); }
