/*
 * Tells the player, on a click, how much of a currency is still lacking for an exchange. Set
 * stores the row's currency and target, OnPointerClick compares them with the current holdings,
 * and MissingText words the difference or returns an empty string when there is nothing to say.
 */
#include "Tandory/UI/PopPanels/TD_PopPanel_Shop_MissingTip.h"

#include <string_view>

#include "Tandory/TD_CountText.h"
#include "Tandory/TD_Manager.h"

namespace Tandory::UI {

namespace {

// Views are enough here because NounOf fills them from string literals, which live for the whole
// run.
struct Noun {
  std::string_view singular, plural;
};

// How the tip names each currency the shop trades.
Noun NounOf(TD_Shop_ItemType type) {
  switch (type) {
    case TD_Shop_ItemType::Diamond:
      return {"diamond", "diamonds"};
    case TD_Shop_ItemType::Fruits:
      return {"fruit", "fruits"};
    case TD_Shop_ItemType::Lucky777:
      return {"lucky seven", "lucky sevens"};
    case TD_Shop_ItemType::StarCoin:
      return {"star coin", "star coins"};
    default:
      // Dollar ends up here too, but MissingText words it before asking for a noun.
      return {"", ""};
  }
}

}  // namespace

// Must be called before the first click; the shop does so right after adding the component.
void TD_PopPanel_Shop_MissingTip::Set(TD_Shop_ItemType type, int32_t needed) {
  type_ = type;
  needed_ = needed;
}

void TD_PopPanel_Shop_MissingTip::OnPointerClick(const engine::PointerEventData&) {
  TD_Manager* manager = TD_Manager::Instance;
  if (!manager) return;
  TD_Manager::Play_ButtonClick();
  // Read as the shop reads its rows, so the tip and the greyed button agree.
  const TD_RedeemAmount amount = TD_RedeemAmount::Of(type_, manager->Get_Save_TokenNum(type_, false), needed_);
  const std::string tip = MissingText(type_, amount);
  // An empty text means nothing is lacking or the type has no noun, so no tip appears.
  if (!tip.empty()) manager->Show_PopTipsPanel(tip, ShowSeconds);
}

std::string TD_PopPanel_Shop_MissingTip::MissingText(TD_Shop_ItemType type, const TD_RedeemAmount& amount) {
  const int64_t missing = amount.Missing();
  if (missing <= 0) return {};
  if (type == TD_Shop_ItemType::Dollar) {
    // Cash is counted in cents: 705 missing splits into 7 and 5, and the padding zero makes it
    // "$7.05".
    const int64_t dollars = missing / TD_RedeemAmount::CentsPerDollar;
    const int64_t cents = missing % TD_RedeemAmount::CentsPerDollar;
    return "Collect $" + TD_CountText::Grouped(dollars) + "." + (cents < 10 ? "0" : "") + std::to_string(cents) +
           " more first";
  }
  const Noun noun = NounOf(type);
  if (noun.singular.empty()) return {};
  return "Collect " + TD_CountText::Grouped(missing) + " more " +
         std::string(TD_CountText::NounFor(missing, noun.singular, noun.plural)) + " first";
}

}  // namespace Tandory::UI
