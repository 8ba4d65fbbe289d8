/*
 * Runs the dice board: deals prize kinds onto the bricks, draws a weighted step when the roll
 * button is pressed, hops the token there and passes the prize to the manager or the UI. A roll
 * goes from OnRollButtonClick, which spends energy and already draws the step, through RollEnd and
 * WaitMoveStep to Land, which settles the brick or the finished lap. The manager's canChangeGame
 * is lowered along that path, so a second press cannot replace nextStep and _moveOverReward before
 * Land reads them. Position, board and gift counter live in the save store, while a separate
 * endless routine restores energy each second count.
 */
#include "Tandory/UI/GamePanels/TD_GamePanel_Dice.h"

#include <algorithm>
#include <cstdio>

#include "Tandory/Save/TD_SaveBatch.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/Save/TD_SaveStore.h"
#include "Tandory/TD_Bind.h"
#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/TD_PopRewardPanel_RewardType.h"
#include "Tandory/TD_TimeText.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/platform/Random.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

using GameConfig::TD_Dice_BrickConfig;
using Save::TD_SaveManager;
using BrickType = TD_GamePanel_Dice::BrickType;

namespace {

constexpr const char* kZeroStep = "Random TD_DiceStep Error : step is zero.";
constexpr const char* kNoBrickRows = "Get TD_DiceBrickConfig Error : config has no brick rows.";
constexpr const char* kNoFreeBrick = "Random TD_DiceBrick Error : no free brick is left.";
constexpr const char* kBadBrickType = "Read TD_DiceBrick Error : brick type is out of range.";
constexpr const char* kBadStep = "Read TD_DiceStep Error : step is out of index.";

// The kinds a board is dealt with, in the order their counts are drawn and placed.
constexpr BrickType kDealt[] = {BrickType::Gold, BrickType::Cash, BrickType::Slots, BrickType::Scratch,
                                BrickType::StarCoin};
// The order in which the drawn number is tested against the kinds' ranges.
constexpr BrickType kTested[] = {BrickType::Empty, BrickType::Gold,    BrickType::Cash,
                                 BrickType::Slots, BrickType::Scratch, BrickType::StarCoin};

// The numeric value serves as array index, configuration key and saved board digit at once, so
// renumbering the kinds would change the meaning of stored boards.
int32_t Index(BrickType kind) { return static_cast<int32_t>(kind); }

// The stored token brick; a value outside the board goes back to the start.
int32_t CurrentStep() {
  const int32_t step = TD_SaveManager::DiceCurrentStep();
  if (step >= 0 && step <= TD_GamePanel_Dice::LastBrick) return step;
  engine::Debug::LogError(kBadStep);
  // Storing the 0 makes the repair last: later reads find a valid step and log nothing.
  TD_SaveManager::DiceCurrentStep(0);
  return 0;
}

}  // namespace

void TD_GamePanel_Dice::BindFields(engine::Bindings& b) {
  TD_BIND_LIST(b, img_Bricks, BrickCount);
  TD_BIND(b, trans_CurrentStep);
  TD_BIND(b, btn_Roll);
  TD_BIND(b, text_RollNum);
  TD_BIND(b, text_GiftNum);
  TD_BIND(b, img_Dice);
  // May stay null; ShowBackground checks for that.
  TD_BIND_OPTIONAL(b, img_BG);
}

// The order matters: the brick rows must be read before LoadBoard, which may deal a new board from
// them, and the board must exist before SetBrickSprite reads its kinds.
void TD_GamePanel_Dice::Awake() {
  TD_UIBase::Awake();
  btn_Roll->onClick.AddListener([this] { OnRollButtonClick(); });
  ac_Dice = img_Dice->gameObject().GetComponent<engine::Animator>();
  if (!ac_Dice) engine::Debug::LogError("prefab TD_GamePanel_Dice: img_Dice has no animator to roll");

  engine::Resources* resources = engine::Resources::Current();
  DiceAltas = resources ? resources->LoadAtlas(AtlasPath) : nullptr;
  // A missing atlas or sprite logs an error and leaves a null entry, so the panel still comes up.
  auto sprite = [this](const std::string& name) -> const engine::Sprite* {
    const engine::Sprite* found = DiceAltas ? DiceAltas->GetSprite(name) : nullptr;
    if (!found) engine::Debug::LogError(std::string("Get TD_DiceSprite Error : atlas has no sprite ") + name + ".");
    return found;
  };
  // Index i holds the face for step i + 1; RollEnd subtracts the 1 again.
  for (int32_t i = 0; i < 6; ++i) sp_DiceResults[i] = sprite("TD_Sprites_Dice" + std::to_string(i));
  sp_BrickTypes[Index(BrickType::Cash)] = sprite("TD_Sprite_DiceCash");
  sp_BrickTypes[Index(BrickType::Gold)] = sprite("TD_Sprite_DiceGold");
  sp_BrickTypes[Index(BrickType::Slots)] = sprite("TD_Sprite_DiceSlots");
  sp_BrickTypes[Index(BrickType::Scratch)] = sprite("TD_Sprite_DiceScratch");
  sp_BrickTypes[Index(BrickType::StarCoin)] = sprite("TD_Sprite_DiceAmazon");
  sp_BrickTypes[Index(BrickType::Empty)] = sprite("TD_Sprite_DiceEmpty");
  sp_oldbrick = sprite("TD_Sprites_DiceOldBrick");

  TD_Manager* manager = TD_Manager::Instance;
  if (manager) {
    dic_DiceConfig = manager->Get_Config_DiceBrick();
    brickRowsVersion_ = manager->ConfigVersion();
  }
  if (dic_DiceConfig.empty()) engine::Debug::LogError(kNoBrickRows);

  LoadBoard();
  SetBrickSprite();
  trans_CurrentStep->SetLocalPosition(BrickPosition(CurrentStep()));

  // A full interval stands in when there is no manager to work out how much of the current one has
  // passed.
  int32_t nextNeedseconds = EnergySeconds;
  if (manager) manager->Get_OfflineDiceLifeAndNextRevertTime(nextNeedseconds);
  StartCoroutine("TimeClock", TimeClock(nextNeedseconds));
}

// ---- lifecycle --------------------------------------------------------------

engine::Routine TD_GamePanel_Dice::OnEnter() {
  trans_CurrentStep->SetLocalPosition(BrickPosition(CurrentStep()));
  ShowBackground();
  UpdateDiceLifeAndGiftStepText();
  co_await TD_PopAnimations::InstantShow(*this);
}

engine::Routine TD_GamePanel_Dice::OnExit() { co_await TD_PopAnimations::InstantHide(*this); }

void TD_GamePanel_Dice::ShowBackground() {
  if (!img_BG || !TD_Manager::Instance) return;
  // A missing background (logged where it is loaded) leaves the one shown.
  if (const engine::Sprite* bg = TD_Manager::Instance->Get_GamePanelBg()) img_BG->sprite = bg;
}

// ---- the board ---------------------------------------------------------------

const TD_Dice_BrickConfig* TD_GamePanel_Dice::ConfigOf(BrickType kind) const {
  auto it = dic_DiceConfig.find(Index(kind));
  return it == dic_DiceConfig.end() ? nullptr : &it->second;
}

// Rereads the brick rows only when the manager's configuration version differs from the one they
// were copied under. Dealing a board and drawing a step both call this first, so neither works
// from outdated counts or weights.
void TD_GamePanel_Dice::FollowConfig() {
  TD_Manager* manager = TD_Manager::Instance;
  if (!manager || manager->ConfigVersion() == brickRowsVersion_) return;
  dic_DiceConfig = manager->Get_Config_DiceBrick();
  brickRowsVersion_ = manager->ConfigVersion();
}

// Takes the saved board only as a whole: a single value outside 0 to Empty discards it, and a new
// board is dealt and saved in its place. The range test relies on Empty having the highest value
// of the kinds.
void TD_GamePanel_Dice::LoadBoard() {
  // The store logs a text of the wrong length or with a non-digit and gives none.
  const std::optional<std::vector<int32_t>> stored = TD_SaveManager::DiceRewardEveryBrick();
  if (stored) {
    const bool known =
        std::all_of(stored->begin(), stored->end(), [](int32_t v) { return v >= 0 && v <= Index(BrickType::Empty); });
    if (known) {
      brick_reward.clear();
      for (int32_t v : *stored) brick_reward.push_back(static_cast<BrickType>(v));
      return;
    }
    engine::Debug::LogError(kBadBrickType);
  }
  RandomBrickReward();
}

// Deals a new board and saves it. Bricks start as Empty, a count is drawn for each dealt kind, and
// the kinds then take random free bricks in the order of kDealt. When the bricks run out, the
// kinds placed earlier keep theirs and the remainder is dropped.
void TD_GamePanel_Dice::RandomBrickReward() {
  FollowConfig();
  brick_reward.assign(BrickCount, BrickType::Empty);
  std::vector<int32_t> free;
  for (int32_t i = 0; i < BrickCount; ++i) free.push_back(i);

  // A kind without a configuration row keeps the count 0 and does not appear on the board.
  int32_t counts[std::size(kDealt)] = {};
  for (size_t k = 0; k < std::size(kDealt); ++k)
    if (const TD_Dice_BrickConfig* config = ConfigOf(kDealt[k]))
      counts[k] = engine::Random::Range(config->minRandomNum, config->maxRandomNum);

  bool full = false;
  for (size_t k = 0; k < std::size(kDealt) && !full; ++k) {
    for (int32_t n = 0; n < counts[k]; ++n) {
      // Brick 0, always first in the list, is never handed out.
      if (free.size() <= 1) {
        engine::Debug::LogError(kNoFreeBrick);
        full = true;
        break;
      }
      // The upper bound is exclusive. With free = {0, 1, 2, 3}, position 2 hands out brick 2 and
      // leaves {0, 1, 3}, so position 2 then means brick 3; erasing is what keeps a brick from
      // being dealt twice.
      const int32_t pos = engine::Random::Range(1, static_cast<int32_t>(free.size()));
      brick_reward[free[pos]] = kDealt[k];
      free.erase(free.begin() + pos);
    }
  }

  std::vector<int32_t> digits;
  for (BrickType kind : brick_reward) digits.push_back(Index(kind));
  TD_SaveManager::DiceRewardEveryBrick(digits);
}

// Bricks up to the token's position show as used, the ones ahead show their kind. Brick 0 is the
// start and keeps its own picture. Needs brick_reward filled.
void TD_GamePanel_Dice::SetBrickSprite() {
  const int32_t current = CurrentStep();
  for (int32_t i = 1; i < BrickCount; ++i)
    img_Bricks[i]->sprite = i <= current ? sp_oldbrick : sp_BrickTypes[Index(brick_reward[i])];
}

engine::Vector3 TD_GamePanel_Dice::BrickPosition(int32_t index) const {
  // A step past the last brick wraps onto the next lap; a negative one names no brick.
  TD_FAIL_ARG_COND_V_MSG(
      index < 0, engine::Vector3{},
      "Get TD_GamePanel_Dice BrickPosition Error : index " + std::to_string(index) + " is out of range (0 and up).");
  // WaitMoveStep counts straight on past the end of the board, so the last hop of a lap asks for
  // index BrickCount and gets brick 0.
  const size_t brick = static_cast<size_t>(index % BrickCount);
  TD_FAIL_COND_V_MSG(
      brick >= img_Bricks.size() || !img_Bricks[brick], engine::Vector3{},
      "Get TD_GamePanel_Dice BrickPosition Error : the board has no brick " + std::to_string(brick) + ".");
  return img_Bricks[brick]->transform().localPosition();
}

// ---- rolling -----------------------------------------------------------------

bool TD_GamePanel_Dice::Counts(BrickType kind) const {
  TD_Manager* manager = TD_Manager::Instance;
  const TD_Dice_BrickConfig* config = ConfigOf(kind);
  if (!config || !manager) return false;
  // Cash and StarCoin drop out once the saved total reaches the row's limit: with a limit of 500,
  // a total of 499 still counts and 500 does not. Bricks of that kind stay on the board but are no
  // longer landed on.
  if (kind == BrickType::Cash) return manager->Get_Save_TotalCash() < config->maxCanGetValue;
  if (kind == BrickType::StarCoin) return manager->Get_Save_TotalStarCoin() < config->maxCanGetValue;
  return true;
}

// Draws how far the token goes, and sets _moveOverReward to the kind it will land on. First a kind
// is picked by weight among those within reach, then one of that kind's bricks with equal chance.
// Returns 0 when no kind can be drawn, which RollEnd treats as a roll without a walk.
int32_t TD_GamePanel_Dice::RandomStep() {
  FollowConfig();
  const int32_t cur = CurrentStep();
  std::vector<int32_t> candidates;
  if (cur + MaxStep > LastBrick) candidates.push_back(0);  // the start, reached by completing the lap
  for (int32_t b = cur + 1; b <= std::min(cur + MaxStep, LastBrick); ++b) candidates.push_back(b);

  // Each kind met gets one range of its weight, however many of its bricks lie ahead.
  struct KindDraw {
    std::vector<int32_t> bricks;
    int32_t from = 0, to = 0;
  };
  // Indexed by kind value. A further kind would need a slot here and an entry in kTested, or a
  // number drawn from its range would match nothing.
  std::array<KindDraw, 6> draws{};
  int32_t total = 0;
  for (int32_t brick : candidates) {
    // The start counts as an Empty brick, so it shares one range with the empty bricks ahead.
    const BrickType kind = brick == 0 ? BrickType::Empty : brick_reward[brick];
    // Also guarantees that ConfigOf(kind) is not null where the weight is read below.
    if (!Counts(kind)) continue;
    KindDraw& draw = draws[Index(kind)];
    if (draw.bricks.empty()) {
      draw.from = total;
      // A negative weight counts as 0, which gives an empty range that no number falls into.
      total += std::max(0, ConfigOf(kind)->weight);
      draw.to = total;
    }
    draw.bricks.push_back(brick);
  }

  // The ranges cover 0 .. total - 1 without gaps, so only a total of 0 finds no kind.
  _moveOverReward = BrickType::Empty;
  TD_FAIL_COND_V_MSG(total <= 0, 0, kZeroStep);
  // Example: Gold with weight 30 is met first and gets 0 to 29, Empty with weight 50 gets 30 to
  // 79. The total is 80, and a drawn 45 picks Empty.
  const int32_t g = engine::Random::Range(0, total);
  for (BrickType kind : kTested) {
    const KindDraw& draw = draws[Index(kind)];
    if (draw.bricks.empty() || g < draw.from || g >= draw.to) continue;
    _moveOverReward = kind;
    const int32_t brick = draw.bricks[engine::Random::Range(0, static_cast<int32_t>(draw.bricks.size()))];
    // Turns the brick into a distance: from brick 4, brick 7 gives 3 steps, while the start lies
    // BrickCount - 4 steps ahead.
    return brick == 0 ? BrickCount - cur : brick - cur;
  }
  TD_ASSERT(false, "the kinds' ranges cover every drawn number");
  return 0;
}

void TD_GamePanel_Dice::OnRollButtonClick() {
  TD_Manager::Play_SpinDice();
  TD_Manager* manager = TD_Manager::Instance;
  if (!manager || !manager->canChangeGame) return;
  // Without energy the roll ends here: nothing is spent and canChangeGame stays true.
  if (manager->Get_Save_DiceLife() <= 0) {
    if (TD_UIManager::Instance) TD_UIManager::Instance->ShowPopPanelAsync(TD_PopPanelType::BuyDiceEnergy);
    return;
  }
  if (ac_Dice) ac_Dice->SetEnabled(true);
  // Refreshes the texts, which arms the gift when its counter is out, before the step is drawn.
  manager->Add_Save_DiceLife(-1);
  if (ac_Dice) ac_Dice->SetBool(RollParameter, true);
  // Kept before the tumble overwrites the picture; RollEnd puts it back when there is no step to
  // show.
  faceBeforeRoll_ = img_Dice->sprite;
  dieRolling_ = true;
  // Stopping by name first leaves at most one tumble writing to the die.
  StopCoroutine("TumbleDie");
  StartCoroutine("TumbleDie", TumbleDie());
  nextStep = RandomStep();
  // Counts down only while extra rewards remain today. A counter at 1 drops to 0 here, and the
  // next refresh of the texts arms the gift and reloads the counter.
  if (TD_SaveManager::TodayExtraRewardTimes() > 0)
    TD_SaveManager::DiceNextGiftTime(std::max(0, TD_SaveManager::DiceNextGiftTime() - 1));
  // Blocks further presses until RollEnd finds no step or Land has finished.
  manager->canChangeGame = false;
  manager->SendAdjustDiceEvent();
}

// Stops the die on the face of the step drawn at the press and starts the walk. The step was
// settled before the animation ended, so the face only reports it.
void TD_GamePanel_Dice::RollEnd() {
  if (ac_Dice) {
    ac_Dice->SetBool(RollParameter, false);
    ac_Dice->SetEnabled(false);
  }
  dieRolling_ = false;
  StopCoroutine("TumbleDie");
  if (nextStep <= 0) {
    img_Dice->sprite = faceBeforeRoll_;
    // Nothing to walk to: the roll is over where it began, and the board takes presses again.
    if (TD_Manager::Instance) TD_Manager::Instance->canChangeGame = true;
    return;
  }
  img_Dice->sprite = sp_DiceResults[std::min(nextStep, MaxStep) - 1];
  StartCoroutine("WaitMoveStep", WaitMoveStep());
}

// Shows the faces in turn, TumbleFrames frames apiece, until RollEnd clears dieRolling_. A face
// that failed to load is skipped and the previous one stays.
engine::Routine TD_GamePanel_Dice::TumbleDie() {
  for (int32_t frame = 0; dieRolling_; ++frame) {
    if (const engine::Sprite* face = sp_DiceResults[(frame / TumbleFrames) % MaxStep]) img_Dice->sprite = face;
    co_await engine::NextFrame{};
  }
}

// Moves the token one brick at a time, then settles the roll through Land. The stored position
// does not change during the walk, so the start is read once and passed on.
engine::Routine TD_GamePanel_Dice::WaitMoveStep() {
  const int32_t start = CurrentStep();
  for (int32_t i = 0; i < nextStep; ++i) {
    const engine::Vector3 from = BrickPosition(start + i);
    const engine::Vector3 to = BrickPosition(start + i + 1);
    float progress = 0.0f;
    while (progress < 1.0f) {
      co_await engine::NextFrame{};
      // A hop takes 1 / HopRate seconds regardless of the time scale. The cap at 1 makes it end
      // exactly on the target brick.
      progress = std::min(1.0f, progress + HopRate * engine::Time::unscaledDeltaTime());
      // The lift rises and falls in straight lines: 0 at both ends and upMaxY / 2 at its peak,
      // halfway through the hop.
      const float lift = progress <= 0.5f ? upMaxY * progress : upMaxY * (1.0f - progress);
      trans_CurrentStep->SetLocalPosition(
          {from.x + (to.x - from.x) * progress, from.y + (to.y - from.y) * progress + lift, from.z});
    }
    const int32_t reached = start + i + 1;
    // An index past LastBrick is the start of the next lap, whose picture does not change.
    if (reached <= LastBrick) img_Bricks[reached]->sprite = sp_oldbrick;
  }
  Land(start);
}

// Stores the new position and triggers the prize. A roll that reaches the start completes the lap
// instead, and _moveOverReward is then not used. The board takes presses again only after this.
void TD_GamePanel_Dice::Land(int32_t start) {
  TD_Manager* manager = TD_Manager::Instance;
  if (start + nextStep >= BrickCount) {
    CompleteLap();
  } else {
    TD_SaveManager::DiceCurrentStep(start + nextStep);
    LandOn(_moveOverReward);
  }
  if (manager) manager->canChangeGame = true;
}

// Begins a new lap: position back to 0, next background, newly dealt board, then the extra reward
// or the rate-us pop.
void TD_GamePanel_Dice::CompleteLap() {
  TD_Manager* manager = TD_Manager::Instance;
  TD_UIManager* ui = TD_UIManager::Instance;
  {
    // The new lap's position, background and board land together.
    Save::TD_SaveBatch together;
    TD_SaveManager::DiceCurrentStep(0);
    TD_SaveManager::CurrentBgIndex(TD_SaveManager::CurrentBgIndex() + 1);
    RandomBrickReward();
  }
  ShowBackground();
  // Must follow the reset to step 0; otherwise bricks passed in the old lap would be drawn as used
  // on the new board.
  SetBrickSprite();
  if (!manager) return;
  const bool rateusDue = !TD_SaveManager::HasRateus() && manager->NeedRateusGuid;
  if (TD_SaveManager::TodayExtraRewardTimes() > 0) {
    manager->Random_DiceOrExtraReward(TD_PopRewardPanel_RewardType::Extra);
    // The rate-us pop follows the reward pop.
    if (rateusDue) manager->willRateus = true;
  } else if (rateusDue && ui) {
    ui->ShowPopPanelAsync(TD_PopPanelType::Rateus);
  }
}

// Starts the reward for the kind that RandomStep chose.
void TD_GamePanel_Dice::LandOn(BrickType kind) {
  TD_Manager* manager = TD_Manager::Instance;
  TD_UIManager* ui = TD_UIManager::Instance;
  if (!manager) return;
  switch (kind) {
    case BrickType::Cash:
      manager->Random_DiceOrExtraReward(TD_PopRewardPanel_RewardType::Cash);
      break;
    case BrickType::Gold:
      manager->Random_DiceOrExtraReward(TD_PopRewardPanel_RewardType::Gold);
      break;
    case BrickType::Slots:
      if (ui) ui->ShowPopPanelAsync(TD_PopPanelType::DiceSlotsPanel);
      break;
    case BrickType::Scratch:
      manager->Show_MostRewardPanel(TD_RewardPanelType::AdDouble, TD_RewardType::ScratchTicket, 1, 1.0f);
      break;
    case BrickType::StarCoin:
      manager->Show_MostRewardPanel(TD_RewardPanelType::AdRandom, TD_RewardType::StarCoin, 1, 1.0f);
      break;
    case BrickType::Empty:
      if (TD_SaveManager::TodayExtraRewardTimes() > 0 && manager->hasGift) {
        // Cleared before the draw, so one arming yields one gift.
        manager->hasGift = false;
        manager->Random_DiceOrExtraReward(TD_PopRewardPanel_RewardType::Extra);
      } else if (ui && ui->MenuPanel) {
        ui->MenuPanel->CheckGuid();
      }
      break;
  }
}

// ---- texts and energy ----------------------------------------------------------

void TD_GamePanel_Dice::ShowEnergy(int32_t energy) {
  text_RollNum->text = std::to_string(energy) + " / " + std::to_string(TD_SaveManager::DiceMaxLife);
}

// Refreshes both texts and also changes state: a gift counter at 0 is reloaded and hasGift is set.
// OnRollButtonClick relies on this running before it lowers the counter.
void TD_GamePanel_Dice::UpdateDiceLifeAndGiftStepText() {
  TD_Manager* manager = TD_Manager::Instance;
  if (!manager) return;
  if (TD_SaveManager::DiceNextGiftTime() == 0) {
    // The gift waits for the next empty brick.
    TD_SaveManager::DiceNextGiftTime(manager->Get_Config_NextGiftStep());
    manager->hasGift = true;
  }
  ShowEnergy(manager->Get_Save_DiceLife());
  // Remembered for TimeClock, which rewrites the gift text each second while this is true.
  noGift = TD_SaveManager::TodayExtraRewardTimes() <= 0;
  text_GiftNum->text = noGift ? NoGiftTextPrefix + GetStringTime()
                              : GiftTextPrefix + std::to_string(TD_SaveManager::DiceNextGiftTime()) + GiftTextSuffix;
}

// Time left until the last second of the day, as hours:minutes:seconds. At 21:30:15 it gives 23 -
// 21, 59 - 30 and 59 - 15, so "02:29:44"; no field needs a borrow.
std::string TD_GamePanel_Dice::GetStringTime(const engine::DateTime& now) {
  return TD_TimeText::TwoDigits(23 - now.hour()) + ":" + TD_TimeText::TwoDigits(59 - now.minute()) + ":" +
         TD_TimeText::TwoDigits(59 - now.second());
}

std::string TD_GamePanel_Dice::GetStringTime() const { return GetStringTime(Save::TD_SaveStore::Now()); }

// Ticks once a second for as long as the routine runs. nextEnergyTime is the number of ticks until
// the next energy point: starting at 3, two ticks count it down to 1 and the third adds the point
// and restarts at EnergySeconds.
engine::Routine TD_GamePanel_Dice::TimeClock(int32_t nextEnergyTime) {
  // Ticks fall on whole seconds from the start, so the frame by which one wait
  // overshoots is not added to every later second.
  double due = engine::Time::realtimeSinceStartup();
  for (;;) {
    due += 1.0;
    // If a tick due at 1.0 runs at 1.02, the next wait is only 0.98 seconds.
    co_await TD_Manager::WaitForSeconds(static_cast<float>(due - engine::Time::realtimeSinceStartup()));
    // Fetched again after the wait, since the manager may have changed or gone in the meantime.
    TD_Manager* manager = TD_Manager::Instance;
    // A count already at 1 or below (none should come) is due now rather than never.
    if (nextEnergyTime <= 1) {
      nextEnergyTime = EnergySeconds;
      if (manager) ShowEnergy(manager->AddEnergyNatural(1));
    } else {
      --nextEnergyTime;
    }
    if (noGift) text_GiftNum->text = NoGiftTextPrefix + GetStringTime();
  }
}

}  // namespace Tandory::UI
