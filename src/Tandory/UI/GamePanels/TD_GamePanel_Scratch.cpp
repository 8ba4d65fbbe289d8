/*
 * Turns finger strokes into two separate results: a trail cut into the cover's scratch layer, and
 * a shrinking list of cells not yet reached. When that list is short enough, FinishTest sets
 * isClearing and the flow runs through an optional interstitial, OnPopAdCallback, the fade in
 * WaitForClearScratchCard and HandOffPrize. The next OnResume then deals another card through
 * OnRefresh. The flags carry the state between these steps: hasRefesh marks an untouched deal,
 * isClearing shuts out strokes and resumes, and cardFinished_ lasts until the next deal. Widgets
 * must be bound before Awake, which uses them at once.
 */
#include "Tandory/UI/GamePanels/TD_GamePanel_Scratch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Bind.h"
#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_GamePanelType.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_MenuFlyTarget.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/TD_RewardDraws.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ScratchLayer.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

namespace {

using Save::TD_SaveManager;

// Prize codes are negative, which keeps them apart from the symbol codes 0 to 19 and lets the
// finish find the prize by its sign.
constexpr int32_t kGold = TD_RewardDraws::ScratchGold;
constexpr int32_t kCash = TD_RewardDraws::ScratchCash;
constexpr int32_t kSSS = TD_RewardDraws::ScratchSSS;
constexpr int32_t kNormalBase = 10;  // codes 10..19 show normal symbol code - 10

constexpr const char* kHandleRoutine = "AutoMoveHandle";

void SetActive(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

bool IsPrizeCode(int32_t code) { return code == kGold || code == kCash || code == kSSS; }
// Symbol codes run from 0 to 19: 0 to 9 are target pictures and 10 to 19 normal ones.
bool IsKnownCode(int32_t code) { return IsPrizeCode(code) || (code >= 0 && code < 2 * kNormalBase); }

// Depth is left out, so a cell's z never counts against the finger's reach.
float Distance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void TD_GamePanel_Scratch::BindFields(engine::Bindings& b) {
  TD_BIND_LIST(b, img_Cards, CardCount);
  TD_BIND(b, img_TargetCard);
  TD_BIND(b, img_BigPrizeIcon);
  TD_BIND(b, text_BigPrizeNum);
  TD_BIND(b, go_SpecialRewardCard);
  TD_BIND(b, img_SpecialRewardIcon);
  TD_BIND(b, text_RewardNum);
  TD_BIND(b, img_Mask);
  TD_BIND(b, cam_brush);
  TD_BIND(b, trans_brush);
  TD_BIND(b, trans_Handle);
  TD_BIND(b, go_Lock);
  TD_BIND(b, text_LockDes);
  TD_BIND(b, text_LockTime);
  TD_BIND(b, btn_AD);
  TD_BIND(b, text_btn);
  TD_BIND(b, go_AddToken);
  TD_BIND(b, text_ScratchTicketNum);
}

// ---- creation -----------------------------------------------------------------

void TD_GamePanel_Scratch::Awake() {
  TD_UIBase::Awake();
  btn_AD->onClick.AddListener([this] { OnAdButtonClick(); });
  // The lock is constructed together with the panel, when this label is still null, so it gets the
  // label here, before RestoreCards makes the first lock check.
  lock_.text = text_LockTime;

  if (TD_UIManager* ui = TD_UIManager::Instance) {
    scratchAtlas = ui->GetSpriteAtlas(static_cast<int>(TD_GamePanelType::ScratchPanel));
    shopAtlas = ui->GetSpriteAtlas(static_cast<int>(TD_PopPanelType::ShopPanel));
    menuAtlas = ui->GetMenuSpriteAtlas();
  }
  if (shopAtlas) {
    sp_sss = shopAtlas->GetSprite("TD_Sprite_Shop_SSS");
    sp_gold = shopAtlas->GetSprite("TD_Sprite_Shop_Gold");
    sp_cash = shopAtlas->GetSprite("TD_Sprite_Shop_Cash");
  }
  if (menuAtlas) sp_dollar = menuAtlas->GetSprite("TD_Sprite_Menu_CashB");
  img_BigPrizeIcon->sprite = sp_dollar;

  // Needs the sprites fetched above, because showing the cells assigns them to the images.
  RestoreCards();

  // The half sizes are kept for VectorTransfer and also set the layer's row count: 200 columns on
  // a cover 800 by 600 give 200 * 300 / 400 = 150 rows.
  rect_Mask = &img_Mask->transform();
  f_halfW = rect_Mask->rect().width * 0.5f;
  f_halfH = rect_Mask->rect().height * 0.5f;
  // The layer's cells are square however the cover is shaped, as a camera of
  // the cover's aspect would see them; it cuts the cover it spans.
  if (f_halfW > 0.0f && f_halfH > 0.0f)
    cam_brush->SetResolution(cam_brush->columns(),
                             std::max(1, static_cast<int32_t>(std::lround(cam_brush->columns() * f_halfH / f_halfW))));
  img_Mask->material().SetMaskLayer(cam_brush);
  // PlaceBrush draws only while this object is active, so nothing is erased until StartBrush shows
  // it.
  trans_brush->gameObject().SetActive(false);

  SetAlpha(1.0f);
  // Marks the card as untouched, so a resume before the first stroke keeps it instead of dealing
  // another.
  hasRefesh = true;
}

void TD_GamePanel_Scratch::RestoreCards() {
  trans_Cards.clear();
  for (engine::Image* cell : img_Cards) trans_Cards.push_back(&cell->transform());
  // Which cells were reached is not read back: a restored card starts with all nine unreached.
  trans_UnShow = trans_Cards;
  cardFinished_ = false;
  CheckWehtherLock();
  CheckWetherNoTickets();
  // Read before any cell is shown, since the gold or cash cell prints rewardNum.
  rewardNum = TD_SaveManager::ScratchCardRewardNum();
  rewardType = TD_SaveManager::ScratchCardRewardType();

  // The store logs an unreadable card itself and reads it as none.
  const std::optional<std::vector<int32_t>> stored = TD_SaveManager::ScratchCardIndexs();
  // A longer list is accepted, but only its first nine codes are checked and used.
  if (!stored || stored->size() < static_cast<size_t>(CardCount)) {
    RandomCards();
    return;
  }
  // A code such as 20 would ask for normal symbol 10, which has no sprite, so one bad code
  // discards the whole stored card.
  const bool known = std::all_of(stored->begin(), stored->begin() + CardCount, IsKnownCode);
  if (!known) {
    engine::Debug::LogError("Read TD_ScratchCardIndex Error : card code is out of range.");
    RandomCards();
    return;
  }

  img_TargetCard->sprite = GetTargetSprite(TD_SaveManager::ScratchTargetCardIndex());
  // Hidden first; ShowCell brings it back if one of the nine codes is gold or cash.
  go_SpecialRewardCard->SetActive(false);
  for (int32_t cell = 0; cell < CardCount; ++cell) {
    cardsIndex[cell] = (*stored)[cell];
    ShowCell(cell, cardsIndex[cell]);
  }
  text_BigPrizeNum->text = BigPrizeText(TD_SaveManager::ScratchBigPrizeNum());
}

// ---- the card ---------------------------------------------------------------

void TD_GamePanel_Scratch::ShowCell(int32_t cell, int32_t code) {
  engine::Image& image = *img_Cards[cell];
  // Gold and cash are drawn by one shared widget laid over the hidden cell, so a card can show at
  // most one such prize.
  if (code == kGold || code == kCash) {
    image.gameObject().SetActive(false);
    PlaceSpecialRewardCard(cell, code);
    return;
  }
  // An earlier card may have hidden this cell under its prize. Below, code 13 shows normal symbol
  // 3, while code 3 shows target symbol 3.
  image.gameObject().SetActive(true);
  if (code == kSSS)
    image.sprite = sp_sss;
  else if (code >= kNormalBase)
    image.sprite = GetNormalSprite(code - kNormalBase);
  else
    image.sprite = GetTargetSprite(code);
}

void TD_GamePanel_Scratch::PlaceSpecialRewardCard(int32_t cell, int32_t code) {
  go_SpecialRewardCard->SetActive(true);
  // The local position is copied as it is, so the prize widget and the cells have to share the
  // same parent space.
  go_SpecialRewardCard->transform().SetLocalPosition(img_Cards[cell]->transform().localPosition());
  img_SpecialRewardIcon->sprite = code == kCash ? sp_cash : sp_gold;
  // Cash prizes are cents; the cell shows what it pays ("$0.50", not "50").
  text_RewardNum->text = code == kCash ? "$" + TD_Manager::Get_CashShowText(rewardNum) : std::to_string(rewardNum);
}

void TD_GamePanel_Scratch::RandomCards() {
  trans_UnShow = trans_Cards;
  cardFinished_ = false;
  TD_Manager* manager = TD_Manager::Instance;
  TD_FAIL_COND_MSG(!manager, "Random TD_ScratchCard Error : no TD_Manager.");
  // The draw returns the amount and gives the kind through rewardType, which is read from here on.
  rewardNum = manager->Random_ScratchCardReward(rewardType);

  // Marks the cells already filled, so that prize, matches and fillers never overwrite one
  // another.
  std::vector<bool> used(CardCount, false);
  go_SpecialRewardCard->SetActive(false);
  // A draw of none of the three prize kinds (a configuration fault, logged by
  // the draw) places no prize cell: the card shows nine symbols and pays nothing.
  const int32_t a = engine::Random::Range(0, CardCount);
  if (IsPrizeCode(rewardType)) {
    used[a] = true;
    cardsIndex[a] = rewardType;
    ShowCell(a, rewardType);
  }

  // The target is stored apart from the cell codes, because the picture above the card has to be
  // restored too.
  const int32_t target = engine::Random::Range(0, CardSpriteCount);
  TD_SaveManager::ScratchTargetCardIndex(target);
  img_TargetCard->sprite = GetTargetSprite(target);

  // One or two matches, as Range leaves out its upper bound. They are for show: the finish looks
  // only for a prize code, so matching the target pays nothing.
  const int32_t matches = engine::Random::Range(1, 3);
  for (int32_t n = 0; n < matches; ++n) {
    // Drawing again until a free cell turns up must end, since at most three of the nine cells are
    // taken by the prize and the matches.
    int32_t cell = engine::Random::Range(0, CardCount);
    while (used[cell]) cell = engine::Random::Range(0, CardCount);
    used[cell] = true;
    cardsIndex[cell] = target;
    ShowCell(cell, target);
  }
  for (int32_t cell = 0; cell < CardCount; ++cell) {
    if (used[cell]) continue;
    // Fillers get codes 10 to 19 and so use the normal pictures; even a filler with the target's
    // number does not add a match.
    cardsIndex[cell] = engine::Random::Range(0, CardSpriteCount) + kNormalBase;
    ShowCell(cell, cardsIndex[cell]);
  }

  // These amounts have to agree with the cases of BigPrizeText, which shows any other amount as
  // "0". The figure is only displayed and plays no part in the payout.
  static constexpr int32_t kBigPrizes[] = {500, 1000, 1000000, 2000000};
  const int32_t bigPrize = kBigPrizes[engine::Random::Range(0, 4)];
  text_BigPrizeNum->text = BigPrizeText(bigPrize);
  TD_SaveManager::ScratchBigPrizeNum(bigPrize);
  // Stored once all nine codes are set, so that a restored card is a complete one.
  TD_SaveManager::ScratchCardIndexs(cardsIndex);
}

std::string TD_GamePanel_Scratch::BigPrizeText(int32_t amount) {
  switch (amount) {
    case 500:
      return "500";
    case 1000:
      return "1,000";
    case 1000000:
      return "1,000,000";
    case 2000000:
      return "2,000,000";
    default:
      return "0";
  }
}

const engine::Sprite* TD_GamePanel_Scratch::GetTargetSprite(int32_t index) {
  TD_FAIL_ARG_COND_V_MSG(
      index < 0 || index >= CardSpriteCount, nullptr,
      "Get TD_GamePanel_Scratch TargetSprite Error : index " + std::to_string(index) + " is out of range (0 to 9).");
  // Each picture is looked up in the atlas once and then served from the map.
  if (auto it = dic_index_TargetCard.find(index); it != dic_index_TargetCard.end()) return it->second;
  const engine::Sprite* sprite =
      scratchAtlas ? scratchAtlas->GetSprite("TD_Sprite_Scratch_T" + std::to_string(index)) : nullptr;
  // A null result is kept as well, so a missing picture is not searched for again.
  dic_index_TargetCard.emplace(index, sprite);
  return sprite;
}

const engine::Sprite* TD_GamePanel_Scratch::GetNormalSprite(int32_t index) {
  // Takes the symbol number, not the cell code: callers subtract kNormalBase first.
  TD_FAIL_ARG_COND_V_MSG(
      index < 0 || index >= CardSpriteCount, nullptr,
      "Get TD_GamePanel_Scratch NormalSprite Error : index " + std::to_string(index) + " is out of range (0 to 9).");
  if (auto it = dic_index_NormalCard.find(index); it != dic_index_NormalCard.end()) return it->second;
  const engine::Sprite* sprite =
      scratchAtlas ? scratchAtlas->GetSprite("TD_Sprite_Scratch_N" + std::to_string(index)) : nullptr;
  dic_index_NormalCard.emplace(index, sprite);
  return sprite;
}

void TD_GamePanel_Scratch::UpdateScratchTicketNumText() {
  if (TD_Manager* manager = TD_Manager::Instance)
    text_ScratchTicketNum->text = std::to_string(manager->Get_Save_ScratchTicket());
}

// ---- lifecycle --------------------------------------------------------------

engine::Routine TD_GamePanel_Scratch::OnEnter() {
  // The lock is checked before the tickets, because the ticket check reads isLock and replaces the
  // lock's texts when both apply.
  CheckWehtherLock();
  CheckWetherNoTickets();
  UpdateScratchTicketNumText();
  canvasGroup->alpha = 1.0f;
  canvasGroup->blocksRaycasts = true;
  // The hint hand is for a card that can be played and has not been touched.
  if (notTouch && !isNoTicket && !isLock) StartHandle();
  // The interstitial of a finished card ended while the panel was left, so its
  // answer was dropped with that showing: the card's finish goes on now.
  if (finishAfterAd_) OnPopAdCallback();
  co_await engine::NextFrame{};
  clickTime = 0;
}

engine::Routine TD_GamePanel_Scratch::OnExit() {
  // The panel is only made invisible and untouchable. The card's state stays as it is, for the
  // next OnEnter to pick up.
  canvasGroup->alpha = 0.0f;
  canvasGroup->blocksRaycasts = false;
  StopHandle();
  co_await engine::NextFrame{};
}

void TD_GamePanel_Scratch::OnResume() {
  // A pop closed while the card finishes (one opened from the menu during the
  // fade) leaves that card as it is: it still hands its own prize, and the
  // resume after its prize pop deals the next card and checks the lock.
  if (isClearing) return;
  // The fade of a finished card left the cover at alpha 0, so it is made opaque before the next
  // card is dealt.
  SetAlpha(1.0f);
  OnRefresh();
}

void TD_GamePanel_Scratch::OnRefresh() {
  // Set by a deal and cleared by StartBrush, so only a card that was touched is replaced.
  if (hasRefesh) return;
  hasRefesh = true;
  RandomCards();
  ClearBrush();
  CheckWehtherLock();
  CheckWetherNoTickets();
  notTouch = true;
  // Stopping also hides the hand, which matters when the new card is locked or without tickets and
  // the hand is not started again.
  StopHandle();
  if (!isNoTicket && !isLock) StartHandle();
}

void TD_GamePanel_Scratch::ClearBrush() { StartCoroutine(WaitRefresh()); }

engine::Routine TD_GamePanel_Scratch::WipeCover() {
  float wiped = 0.0f;  // of the whole cover's thickness, taken off so far
  while (wiped < 1.0f) {
    co_await engine::NextFrame{};
    // The step is capped at what remains. With frames of 0.05 s each step is 0.05 / 0.2 = 0.25, so
    // the cover is gone after four frames. Unscaled time keeps this going while the game's time
    // scale is zero.
    const float step = std::min(1.0f - wiped, engine::Time::unscaledDeltaTime() / CoverWipeSeconds);
    wiped += step;
    // Rounding up makes every nonzero step take something off, and the last step removes the whole
    // thickness so that rounding leaves no residue.
    cam_brush->Thin(wiped >= 1.0f ? engine::ScratchLayer::kWhole
                                  : static_cast<int32_t>(std::ceil(step * engine::ScratchLayer::kWhole)));
  }
}

engine::Routine TD_GamePanel_Scratch::WaitRefresh() {
  // A wipe of the last card must not thin the next one.
  StopCoroutine("WipeCover");
  // The layer is cleared to the whole cover again; strokes from the next frame on accumulate.
  cam_brush->Clear();
  // Without this the first stroke on the new card would be joined to the last point of the old
  // one.
  trailStarted_ = false;
  co_await engine::NextFrame{};
}

void TD_GamePanel_Scratch::SetAlpha(float alpha) { img_Mask->material().SetFloat(Mat_Alpha_Key, alpha); }

// ---- the brush --------------------------------------------------------------

engine::Vector3 TD_GamePanel_Scratch::VectorTransfer(engine::Vector3 point) const {
  // Written as a negation so that a NaN size is caught too; the divisions below need both halves
  // above zero.
  TD_FAIL_COND_V_MSG(!(f_halfW > 0.0f && f_halfH > 0.0f), point,
                     "VectorTransfer TD_GamePanel_Scratch Error : the cover has no size.");
  const engine::Rect cover = rect_Mask->rect();
  // The point becomes a fraction of the cover. On a cover 800 wide starting at x = -400, a local x
  // of 200 gives u = (200 + 400) / 800 = 0.75.
  const engine::Vector2 local = rect_Mask->worldToLocal().Apply({point.x, point.y});
  const float u = (local.x - cover.x) / (2.0f * f_halfW);
  const float v = (local.y - cover.y) / (2.0f * f_halfH);
  // From the layer's own square of 0..1 to the screen, in front of the cover.
  const engine::RectTransform& layer = cam_brush->transform();
  // The same fractions are applied to the layer's own rectangle, so its size and place may differ
  // from the cover's.
  const engine::Rect area = layer.rect();
  const engine::Vector2 world = layer.localToWorld().Apply({area.x + u * area.width, area.y + v * area.height});
  return {world.x, world.y, 1.0f};
}

void TD_GamePanel_Scratch::PlaceBrush(engine::Vector3 world) {
  trans_brush->SetPosition(world);
  if (!trans_brush->gameObject().activeSelf()) return;
  // Joining each point to the previous one keeps the trail unbroken when the finger moves far
  // between two calls.
  if (trailStarted_)
    cam_brush->BrushStroke({trailEnd_.x, trailEnd_.y}, {world.x, world.y}, BrushRadius, BrushSoftness);
  else
    cam_brush->Brush({world.x, world.y}, BrushRadius, BrushSoftness);
  trailEnd_ = world;
  trailStarted_ = true;
}

void TD_GamePanel_Scratch::StartBrush(engine::Vector3 pos) {
  if (isClearing) return;
  // A touched card no longer gets the hint hand on entering, and clearing hasRefesh below lets the
  // next resume replace it.
  notTouch = false;
  hasRefesh = false;
  StopHandle();
  trailStarted_ = false;
  const engine::Vector3 at = VectorTransfer(pos);
  trans_brush->SetPosition(at);
  // Kept as the finger's own point, not the layer's, because reaching cells is measured against
  // the cells on screen.
  lastPos = {pos.x, pos.y, 0.0f};
  trans_brush->gameObject().SetActive(true);
  PlaceBrush(at);
  CheckAllCardShowWithPoint(pos);
  FinishTest();
}

void TD_GamePanel_Scratch::SetBrushPos(engine::Vector3 pos) {
  if (isClearing) return;
  PlaceBrush(VectorTransfer(pos));
  // Has to run before lastPos moves on, as it measures the stretch from lastPos to this point.
  CheckAllCardShowWithLine(pos);
  lastPos = {pos.x, pos.y, 0.0f};
  FinishTest();
}

void TD_GamePanel_Scratch::EndBrush(engine::Vector3 pos) {
  if (isClearing) return;
  // Hidden before the last move, so the final stretch still counts for reaching cells but adds
  // nothing to the trail.
  trans_brush->gameObject().SetActive(false);
  SetBrushPos(pos);
}

// ---- reaching cells ---------------------------------------------------------

bool TD_GamePanel_Scratch::CheckAllCardShowWithPoint(engine::Vector3 pos) {
  const engine::Vector3 point{pos.x, pos.y, 0.0f};
  // A reached cell leaves the list and stays out until the next deal or restore resets it.
  std::erase_if(trans_UnShow,
                [&](engine::RectTransform* cell) { return Distance(cell->position(), point) < ShowDistance; });
  return trans_UnShow.empty();
}

bool TD_GamePanel_Scratch::CheckAllCardShowWithLine(engine::Vector3 pos) {
  const engine::Vector3 now{pos.x, pos.y, 0.0f};
  // Only a stroke with horizontal extent has a slope; DistancePoint2Line ignores k and c otherwise.
  float k = 0.0f, c = 0.0f;
  if (now.x != lastPos.x) {
    // Line through both points: from (0, 10) to (20, 50), k = 40 / 20 = 2 and c = (20 * 10 - 0 *
    // 50) / 20 = 10.
    k = (now.y - lastPos.y) / (now.x - lastPos.x);
    c = (now.x * lastPos.y - lastPos.x * now.y) / (now.x - lastPos.x);
  }
  std::erase_if(trans_UnShow, [&](engine::RectTransform* cell) {
    return DistancePoint2Line(cell->position(), now, lastPos, k, c) < ShowDistance;
  });
  return trans_UnShow.empty();
}

float TD_GamePanel_Scratch::ArcEquation(float K, float C, float Y) {
  if (K == 0.0f) return std::numeric_limits<float>::infinity();
  return (Y - C) / K;
}

float TD_GamePanel_Scratch::DistancePoint2Line(engine::Vector3 point, engine::Vector3 linePoint1,
                                               engine::Vector3 linePoint2, float k, float c) {
  const engine::Vector3 p{point.x, point.y, 0.0f};
  const engine::Vector3 p0{linePoint2.x, linePoint2.y, 0.0f}, p1{linePoint1.x, linePoint1.y, 0.0f};
  // The foot H of the perpendicular from the point onto the stroke's line.
  engine::Vector3 foot{p0.x, p.y, 0.0f};  // a stroke without horizontal extent: the line x = x0
  if (p0.x != p1.x) {
    // For k = 2, c = 10 and the point (10, 10), x = (10 + 2 * 0) / 5 = 2, so the foot is (2, 14),
    // about 8.9 away.
    const float x = (p.x + k * (p.y - c)) / (1.0f + k * k);
    foot = {x, Equation(k, c, x), 0.0f};
    // A slope past what a float holds: measured as the vertical stroke it nearly is.
    if (!std::isfinite(foot.x) || !std::isfinite(foot.y)) foot = {p0.x, p.y, 0.0f};
  }
  // Whether H lies within the stroke, judged along its longer extent, where it is exact.
  const bool alongX = p0.x != p1.x && std::fabs(p1.x - p0.x) >= std::fabs(p1.y - p0.y);
  // The stroke from (0, 10) to (20, 50) is longer in y, so the foot (2, 14) is judged by its y: 14
  // lies within 10 to 50.
  const float h = alongX ? foot.x : foot.y;
  const float lo = alongX ? std::min(p0.x, p1.x) : std::min(p0.y, p1.y);
  const float hi = alongX ? std::max(p0.x, p1.x) : std::max(p0.y, p1.y);
  if (h >= lo && h <= hi) return Distance(p, foot);
  // Past either end the nearer end point counts. This also covers a finger that stayed still,
  // where both ends are the same point.
  return std::min(Distance(p, p0), Distance(p, p1));
}

// ---- finishing a card -------------------------------------------------------

void TD_GamePanel_Scratch::FinishTest() {
  // A finger that goes on rubbing a finished card, before the next one is dealt, finishes nothing more.
  if (cardFinished_ || static_cast<int32_t>(trans_UnShow.size()) > FinishLeftCards) return;
  // Both flags are set before anything else starts: isClearing turns away strokes and resumes
  // during the finish, and cardFinished_ still holds after isClearing is released, until the next
  // deal.
  cardFinished_ = true;
  isClearing = true;
  // The card is done: what silver is left goes, before any video or prize.
  StartCoroutine("WipeCover", WipeCover());
  TD_Manager* manager = TD_Manager::Instance;
  if (manager) manager->SendAdjustScratchEvent();
  // The interstitial comes at even counts from 2 on: 2 and 4 show it, while 0, 1 and 3 go straight
  // to the finish.
  const int32_t used = TD_SaveManager::ScratchTotalPlayTimes();
  if (used >= 1 && used % 2 == 0) {
    // Set before the call, so that OnEnter can carry on the finish if the panel is left and the
    // answer never arrives.
    finishAfterAd_ = true;
    TD_Manager::ShowIV(ForThisShowing(&TD_GamePanel_Scratch::OnPopAdCallback, "scratch per 2 time iv"),
                       "scratch per 2 time iv");
  } else {
    OnPopAdCallback();
  }
}

void TD_GamePanel_Scratch::OnPopAdCallback() {
  // Cleared first, so that a later OnEnter does not start the same finish again.
  finishAfterAd_ = false;
  // EndBrush returns early while isClearing is set, so the brush of the finishing stroke has to be
  // hidden here.
  trans_brush->gameObject().SetActive(false);
  StartCoroutine(WaitForClearScratchCard());
}

engine::Routine TD_GamePanel_Scratch::WaitForClearScratchCard() {
  float alpha = 1.0f;
  SetAlpha(alpha);
  co_await engine::NextFrame{};
  // The prize is the one negative code. Without it the routine ends with no fade, no reward and no
  // ticket used.
  const auto prize = std::find_if(cardsIndex.begin(), cardsIndex.end(), [](int32_t code) { return code < 0; });
  if (prize == cardsIndex.end()) {
    isClearing = false;
    co_return;
  }
  const int32_t code = *prize;
  for (;;) {
    // At 5 alpha per second the fade takes about 0.2 s; the clamp makes the last step land exactly
    // on 0.
    alpha = std::max(0.0f, alpha - CoverFadeRate * engine::Time::unscaledDeltaTime());
    SetAlpha(alpha);
    if (alpha <= 0.0f) break;
    co_await engine::NextFrame{};
  }
  co_await TD_Manager::WaitForSeconds(0.5f);
  // No wait may come between here and the release of isClearing: the resume after the prize pop
  // would be turned away and deal no new card.
  HandOffPrize(code);
  if (TD_Manager* manager = TD_Manager::Instance) manager->Add_Save_ScratchTicket(-1);
  isClearing = false;
}

void TD_GamePanel_Scratch::HandOffPrize(int32_t code) {
  TD_Manager* manager = TD_Manager::Instance;
  TD_FAIL_COND_MSG(!manager, "Show TD_ScratchReward Error : no TD_Manager.");
  switch (code) {
    case kSSS:
      // The kind of prize decides which reward panel opens; the amount is the one drawn with the
      // card, in cents for cash.
      manager->Show_MostRewardPanel(TD_RewardPanelType::AdRandom, TD_RewardType::SSS, rewardNum, 1.0f);
      break;
    case kCash:
      manager->Show_CashRewardPanel(TD_RewardPanelType::AdClaim, rewardNum, 1.0f);
      break;
    case kGold:
      manager->Show_MostRewardPanel(TD_RewardPanelType::AdDouble, TD_RewardType::Gold, rewardNum, 1.0f);
      break;
    default:
      break;
  }
}

// ---- the hint hand ----------------------------------------------------------

void TD_GamePanel_Scratch::StartHandle() {
  // Stopping the old run first keeps two loops from moving the same hand.
  StopCoroutine(kHandleRoutine);
  StartCoroutine(kHandleRoutine, AutoMoveHandle());
}

void TD_GamePanel_Scratch::StopHandle() {
  // Stopped before hiding, because a routine still in its pause would show the hand again.
  StopCoroutine(kHandleRoutine);
  SetActive(&trans_Handle->gameObject(), false);
}

engine::Routine TD_GamePanel_Scratch::AutoMoveHandle() {
  engine::GameObject& hand = trans_Handle->gameObject();
  hand.SetActive(true);
  float angle = -HandAngleEnd;
  co_await engine::NextFrame{};
  for (;;) {
    // One sweep runs from -3.8 to 3.8, which is 7.6 / 4 = 1.9 s, followed by one second hidden.
    if (angle > HandAngleEnd) {
      hand.SetActive(false);
      co_await TD_Manager::WaitForSeconds(1.0f);
      hand.SetActive(true);
      angle = -HandAngleEnd;
    }
    angle += HandAngleRate * engine::Time::unscaledDeltaTime();
    // The hand travels from about x = -380 to 380 along a sine wave 300 high, imitating a rubbing
    // finger.
    trans_Handle->SetLocalPosition({angle * 100.0f, std::sin(angle) * HandRadius, 0.0f});
    co_await engine::NextFrame{};
  }
}

// ---- locks ------------------------------------------------------------------

void TD_GamePanel_Scratch::CheckWehtherLock() {
  isLock = lock_.Check();
  if (isLock) {
    text_LockDes->text = "";
    text_btn->text = str_SpeedUp;
    SetActive(&text_LockTime->gameObject(), true);
  }
  // These three are set on both outcomes, so a lock that has ended also clears its widgets away.
  SetActive(go_Lock, isLock);
  SetActive(go_AddToken, !isLock);
  SetActive(&btn_AD->gameObject(), isLock);
}

void TD_GamePanel_Scratch::CheckWetherNoTickets() {
  // With tickets left, the widgets stay as the lock check set them.
  if (TD_SaveManager::ScratchTickets() > 0) {
    isNoTicket = false;
    return;
  }
  isNoTicket = true;
  // Having no tickets takes precedence over the lock: the countdown is hidden and the button
  // offers a free ticket, even if the game is locked as well.
  SetActive(&text_LockTime->gameObject(), false);
  if (!isLock) {
    SetActive(go_Lock, true);
    SetActive(&btn_AD->gameObject(), true);
  }
  SetActive(go_AddToken, true);
  text_LockDes->text = str_NoTicket;
  text_btn->text = str_Free;
}

std::string TD_GamePanel_Scratch::UnlockTimeText(int32_t seconds) { return TD_HourlyLock::LockTimeText(seconds); }

void TD_GamePanel_Scratch::OnLockEnded() {
  CheckWehtherLock();
  CheckWetherNoTickets();
  if (notTouch && !isNoTicket && !isLock) StartHandle();
}

// ---- videos -----------------------------------------------------------------

void TD_GamePanel_Scratch::OnAdButtonClick() {
  TD_Manager::Play_ButtonClick();
  // Tested in the same order as the button's text is chosen: a player who is both locked and out
  // of tickets gets the ticket first.
  if (isNoTicket) {
    // Counts presses since the last rewarded video or the last entry, both of which set it back to
    // 0.
    ++clickTime;
    TD_Manager::ShowRV(ForThisShowing(&TD_GamePanel_Scratch::OnTicketAdCallback, "scratch get ticket"), clickTime,
                       "scratch get ticket", nullptr);
  } else if (isLock) {
    ++clickTime;
    TD_Manager::ShowRV(ForThisShowing(&TD_GamePanel_Scratch::OnLockAdCallback, "scratch unlock"), clickTime,
                       "scratch unlock", nullptr);
  }
}

void TD_GamePanel_Scratch::OnTicketAdCallback() {
  clickTime = 0;
  if (TD_Manager* manager = TD_Manager::Instance) manager->Add_Save_ScratchTicket(1);
  if (TD_UIManager* ui = TD_UIManager::Instance)
    ui->FlyEffectTo_MenuTarget(btn_AD->transform().position(), TD_MenuFlyTarget::ScratchTicket, 1);
  // A ticket does not lift the lock, so the button changes from the free ticket to the speed-up
  // offer.
  if (isLock) {
    text_LockDes->text = "";
    text_btn->text = str_SpeedUp;
    SetActive(&text_LockTime->gameObject(), true);
    SetActive(go_AddToken, false);
  } else {
    SetActive(&btn_AD->gameObject(), false);
    SetActive(go_Lock, false);
    StartHandle();
    text_btn->text = str_Free;
  }
  // From here on a press of the button reaches the lock branch.
  isNoTicket = false;
}

void TD_GamePanel_Scratch::OnLockAdCallback() {
  clickTime = 0;
  // The lock is lifted first, since OnLockEnded checks it again to decide what to show.
  lock_.UnlockByVideo();
  OnLockEnded();
}

}  // namespace Tandory::UI
