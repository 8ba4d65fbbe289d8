#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "Tandory/TD_GamePanelType.h"
#include "Tandory/TD_MenuFlyTarget.h"
#include "Tandory/TD_SpecialTokenType.h"
#include "Tandory/UI/TD_UIBase.h"
#include "engine/assets/Bindings.h"
#include "engine/core/Vector.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
struct Sprite;
class SpriteAtlas;
class Text;
}  // namespace engine

namespace Tandory::UI {

// The layer's permanent overlay over the host game: a top bar of counters, a
// bottom strip with one button per mini-game and, while no mini-game is open,
// the entries that lead into the layer. Outside mode shows the entries and the
// red-diamond counter; inside mode the strip and the counters. It gives the
// fly-reward effect its targets and pulses a counter for every icon that
// arrives, slides itself off screen and back on request, runs the one-time
// guides (isGuid of TD_Manager holds the pop queue while one is up) and the
// free out-wheel countdown. The UI manager loads it once and never closes it;
// every widget is a scene reference of its prefab.
class TD_MenuPanel : public TD_UIBase, public engine::Bindable {
 public:
  TD_MenuPanel();

  // ---- Lifecycle ----
  // Outside mode, slid in, with the countdown and the entry's rotation running.
  engine::Routine OnEnter() override;
  void OnPause() override {}
  void OnResume() override {}
  engine::Routine OnExit() override;

  // ---- Modes and game switching ----
  // Inside (true): the strip and the counters; outside (false): the entries.
  void SetTDButtonState(bool show);
  // The game buttons; each refuses while TD_Manager::canChangeGame is false.
  void OnWheelButtonClick();
  void OnScratchButtonClick();
  void OnDiceButtonClick();
  void OnSlotsButtonClick2();
  // The slots-out entries: they close the settings pop and open the dice board.
  void OnSlotsButtonClick();
  // Back to outside when inside, the settings pop when outside.
  void OnBackOrSettingButtonClick();
  void OnGoldButtonClick();
  void OnCashButtonClick();
  void OnSpecialButtonClick();
  void OnRDButtonClick();
  // The pressed game's button shows "On", the other three "Off"; other values change nothing.
  void UpdateBottomButtonState(int32_t clickbuttonType);
  void SetSpecialToken(TD_SpecialTokenType token);

  // ---- Counter refreshers ----
  void UpdateAllContent();
  void UpdateGoldText();
  void UpdateCashText();
  void UpdateScratchTicketText();
  // The token of the open game; nothing while no game is open.
  void UpdateSpecialTokenText();
  void UpdateRedDiamondText();
  void UpdateWheelRP();
  void UpdateSignRP();

  // ---- Flying rewards ----
  void FlyToTarget(engine::Vector3 startPos, TD_MenuFlyTarget flyTarget, int32_t num);
  // The world position of the target's widget; the origin when it has none.
  engine::Vector3 GetFlyTargetPos(TD_MenuFlyTarget flyTarget) const;
  // Once per arriving icon: refreshes fruit and wheel-ticket texts, pulses the rest.
  void FlyToTargetCallback(TD_MenuFlyTarget flyTarget);
  // Grows the target's widget to 1.3 and back to 1, refreshing its counter at the top.
  engine::Routine ExpandTarget(TD_MenuFlyTarget flyTarget);

  // ---- Sliding ----
  void HideOrShowMenuPanel(bool show);
  // Slides the top bar and the two entries to their shown or hidden places,
  // from wherever they are, with a fourth-power ease-out over 0.5 s.
  engine::Routine AutoHideOrShowMenu(bool show);
  // Swaps the slots-out entries' two frames every timeInterval seconds.
  engine::Routine SlotsOutAnimation();

  // ---- Guides ----
  // Starts the guide TD_Manager::next_GuidType asks for, if any.
  void CheckGuid();
  engine::Routine WaitForClickDiceGuid();
  engine::Routine WaitForClickScratchGuid();
  void OnMaskButtonClick();

  // ---- Free out-wheel ----
  void OnWheelOutButtonClick();
  // Counts freeWheeltimer down from freeWheelTime and shows it on the entry.
  engine::Routine OutWheelTimeDown();
  engine::Routine AutoRotateOutWheelBase();
  // Opens the out-wheel pop with a free spin once the countdown is out and the player is outside.
  engine::Routine CheckCanShowOutWheel();
  // The out-wheel pop closed or came back to the top: the countdown starts over.
  void ResetTimer();
  // The host game's reward wheel: slide in and open the second out-wheel pop.
  void OnGameRewardWheel();

  // The countdown text: minutes ":" seconds, two digits each ("01:59").
  static std::string WheelTimeText(float seconds);

  void BindFields(engine::Bindings& bindings) override;

  // ---- Scene widgets ----
  // Objects of the menu's own prefab, bound by name at creation. They die with
  // the panel and nothing destroys one alone, so they are plain pointers; the
  // same holds for the widgets derived from them below.
  engine::Button* btn_Back = nullptr;
  engine::Button* btn_Wheel = nullptr;
  engine::Button* btn_Scratch = nullptr;
  engine::Button* btn_Dice = nullptr;
  engine::Button* btn_Slots = nullptr;
  engine::Button* btn_Gold = nullptr;
  engine::Button* btn_Cash = nullptr;
  engine::Button* btn_SpecialToken = nullptr;
  engine::Button* btn_RD = nullptr;
  engine::Button* btn_SlotsOut = nullptr;
  engine::Button* btn_SlotsOut2 = nullptr;
  engine::Button* btn_WheelOut = nullptr;
  engine::Text* text_Gold = nullptr;
  engine::Text* text_Cash = nullptr;
  engine::Text* text_ScratchTicketNum = nullptr;
  engine::Text* text_SpecialToken = nullptr;
  engine::Text* text_rdNum = nullptr;
  engine::Text* text_wheelOutTime = nullptr;
  engine::Image* img_SpecialToken = nullptr;
  engine::Image* img_CashIcon = nullptr;
  engine::GameObject* go_SpecialToken = nullptr;
  engine::RectTransform* rect_Top = nullptr;
  engine::RectTransform* rect_OutWheelBase = nullptr;
  engine::GameObject* go_bottom = nullptr;
  engine::RectTransform* trans_guidMask = nullptr;
  engine::RectTransform* trans_guidBase = nullptr;
  engine::RectTransform* trans_guidDown = nullptr;
  engine::Image* img_guidBG = nullptr;
  engine::Image* img_guidIcon = nullptr;
  engine::Text* text_guidDes = nullptr;
  engine::GameObject* go_wheelRP = nullptr;
  engine::GameObject* go_signRP = nullptr;
  engine::GameObject* go_scratchRP = nullptr;
  engine::GameObject* go_cashoutTips_cash = nullptr;
  engine::GameObject* go_cashoutTips_special = nullptr;
  engine::GameObject* go_cashoutTips_redDiamond = nullptr;

  // ---- Filled at creation ----
  // Sprites and the atlas belong to the resources, which keep them for the run.
  const engine::Sprite* sp_scratchOn = nullptr;
  const engine::Sprite* sp_scratchOff = nullptr;
  const engine::Sprite* sp_diceOn = nullptr;
  const engine::Sprite* sp_diceOff = nullptr;
  const engine::Sprite* sp_slotsOn = nullptr;
  const engine::Sprite* sp_slotsOff = nullptr;
  const engine::Sprite* sp_wheelOn = nullptr;
  const engine::Sprite* sp_wheelOff = nullptr;
  const engine::Sprite* sp_back = nullptr;
  const engine::Sprite* sp_setting = nullptr;
  const engine::Sprite* sp_slotsOutA = nullptr;
  const engine::Sprite* sp_slotsOutB = nullptr;
  const engine::Sprite* sp_ScratchToken = nullptr;
  const engine::Sprite* sp_SlotsToken = nullptr;
  const engine::Sprite* sp_DiceToken = nullptr;
  engine::Image* img_scratchbutton = nullptr;
  engine::Image* img_dicebutton = nullptr;
  engine::Image* img_wheelbutton = nullptr;
  engine::Image* img_slotsbutton = nullptr;
  engine::Image* img_slotsOut = nullptr;
  engine::Image* img_slotsOut2 = nullptr;
  const engine::SpriteAtlas* MenuAtlas = nullptr;
  engine::RectTransform* rect_OutWheel = nullptr;
  engine::RectTransform* rect_OutSlots2 = nullptr;
  engine::Vector2 upPos;
  engine::Vector2 downPos;
  engine::Vector2 leftPos;
  engine::Vector2 rightPos;
  engine::Vector2 leftPos2;
  engine::Vector2 rightPos2;
  engine::Coroutine cor_Menu;
  bool packB = false;
  // Where each kind of flying icon lands. The wheel panel writes WheelTicket
  // and the slots panel the three fruits; the mode switches leave those alone.
  // Other panels' widgets among them may go first, hence Weak.
  std::map<TD_MenuFlyTarget, engine::Weak<engine::RectTransform>> dic_flytarget_transform;
  float f_guidY = 513.0f;
  bool hasClickGuid = false;
  bool canClickButton = false;
  bool isInTD = false;
  bool slotsOutisA = true;
  bool canFreeRotateWheel = false;
  float freeWheeltimer = 0.0f;
  bool hasPop = false;

  // ---- Constants ----
  static constexpr float timeInterval = 0.4f;
  static constexpr float freeWheelTime = 120.0f;
  static constexpr std::string_view str_guidCashout =
      "<size=70><color=#FFF408>You'have won bonus!</color></size>\nOnce you get up to specified amount\nyou can "
      "redeem red diamond.";
  static constexpr std::string_view str_guidStarcoin =
      "<size=70><color=#FFF408>Win the big prize</color></size>\nOnce you meet the requirements,\nyou can get a huge "
      "bonus.";
  static constexpr std::string_view str_guid7 =
      "<size=70><color=#FFF408>Lucky Seven Day</color></size>\n Collect lucky 7 to redeem\nred diamond rewards.";
  static constexpr std::string_view str_guidDimond =
      "<size=70><color=#FFF408>Redeem gifts</color></size>\nYou can use coins to redeem\nred diamond!";
  static constexpr std::string_view str_BlueBgSP_name = "TD_Sprite_Menu_Guid_B";
  static constexpr std::string_view str_GreenBgSP_name = "TD_Sprite_Menu_Guid_G";
  static constexpr std::string_view str_OrangeBgSP_name = "TD_Sprite_Menu_Guid_O";
  static constexpr std::string_view str_GuidDiamond_name = "TD_Sprite_Menu_GuidDiamond";
  static constexpr std::string_view str_GuidDollar_name = "TD_Sprite_Menu_GuidDollar";
  static constexpr std::string_view str_GuidStarcoin_name = "TD_Sprite_Menu_GuidStarcoin";
  static constexpr std::string_view str_GuidSSS_name = "TD_Sprite_Menu_GuidSSS";

 protected:
  // The creation step: widget parts, button listeners, tall-screen placement, slide positions, sprites.
  void Awake() override;
  // Queues the out-wheel pop with the free spin due at once.
  void Start() override;

 private:
  // One game button: the refusal, the switch to inside, the game panel, the strip and the token.
  void OpenGame(TD_GamePanelType type, TD_SpecialTokenType token);
  // The counters' shared handler: a guide's click, then the redeem shop.
  void OnCounterButtonClick();
  // Writes the fly targets of one mode.
  void SetFlyTargets(bool inside);
  // The menu atlas sprite by name; null with a line logged when the atlas lacks it.
  const engine::Sprite* MenuSprite(std::string_view name) const;
  // Puts the mask last under the top bar, then `highlighted` after it, and
  // dresses the bubble; `mirrored` turns it to point at the left-hand counter.
  void ShowGuideBubble(engine::Button* highlighted, bool mirrored, std::string_view icon, std::string_view background,
                       std::string_view text);
  // The mask goes back under the panel, hidden; the guide is over.
  void EndGuide();

  engine::Image* img_back_ = nullptr;       // the image of btn_Back
  engine::Button* btn_guidMask_ = nullptr;  // the button on trans_guidMask
  engine::Coroutine cor_Guid_;              // the guide routine on screen, if any
};

}  // namespace Tandory::UI
