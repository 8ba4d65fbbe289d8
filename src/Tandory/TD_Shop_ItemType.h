#pragma once
// Token kinds of the save store and the redeem shop. Declared at global scope on
// purpose: stored keys are "TD_" + "Current"/"Total" + the value's name.

#include "Tandory/TD_EnumNames.h"

#define TD_SHOP_ITEM_TYPE_VALUES(X)                                      \
  X(Diamond, 0)                                                          \
  X(Dollar, 1) /* cash in cents */                                       \
  X(Fruits, 2) /* cherries, oranges and watermelons share one counter */ \
  X(Lucky777, 3)                                                         \
  X(StarCoin, 4)                                                         \
  X(TypeNum, 5) /* count of the kinds above; not a token */
TD_ENUM(TD_Shop_ItemType, TD_SHOP_ITEM_TYPE_VALUES);
#undef TD_SHOP_ITEM_TYPE_VALUES
