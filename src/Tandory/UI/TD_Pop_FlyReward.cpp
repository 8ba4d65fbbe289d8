#include "Tandory/UI/TD_Pop_FlyReward.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Tandory/TD_Bind.h"
#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Tandory::UI {

namespace {

constexpr int kShopAtlasKey = 7;
constexpr const char* kSpritePrefix = "TD_Sprite_Shop_";
constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// Spread and hops.
constexpr float kSpreadEnd = 0.2f;  // the icons reach their row at 0.2 s
constexpr float kSpreadSpeed = 5.0f;
constexpr float kFirstHop = 50.0f;
constexpr float kSecondHopEnd = 0.3f;
constexpr float kPauseSeconds = 0.5f;
// Flight: each icon flies for 1 / kFlightSpeed seconds and starts
// kFlightDelay / kFlightSpeed seconds after the one before.
constexpr float kFlightSpeed = 5.0f;
constexpr float kFlightDelay = 0.3f;

engine::Vector3 Lerp(engine::Vector3 from, engine::Vector3 to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return from + (to - from) * t;
}

float FrameTime() { return engine::Time::unscaledDeltaTime(); }

}  // namespace

void TD_Pop_FlyReward::BindFields(engine::Bindings& bindings) {
  TD_BIND(bindings, go_FlyOne);
  // The template must be an image: every icon is drawn as one.
  engine::Image* templateImage = nullptr;
  bindings.Bind("go_FlyOne", templateImage);
}

void TD_Pop_FlyReward::Awake() {
  canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) canvasGroup = &gameObject().AddComponent<engine::CanvasGroup>();
  SetOverlayVisible(false);
  engine::Image* templateImage = go_FlyOne ? go_FlyOne->GetComponent<engine::Image>() : nullptr;
  if (templateImage) {
    list_allFly.push_back(&go_FlyOne->transform());
    list_allFlyImage.push_back(templateImage);
  }
  f_OffsetX_EachPart = static_cast<float>(engine::Screen::width()) * 0.1f;
}

void TD_Pop_FlyReward::Start() {
  if (TD_UIManager::Instance) shopSA = TD_UIManager::Instance->GetSpriteAtlas(kShopAtlasKey);
}

void TD_Pop_FlyReward::FlyToTarget(engine::Vector3 startWorldPos, engine::Vector3 targetWorldPos, int32_t num,
                                   TD_MenuFlyTarget flyType, FlyCallback callback) {
  StartPos = startWorldPos;
  TargetPos = targetWorldPos;
  this->flyType = flyType;
  flyNum = num;
  RandomSpawnPos();
  SetOverlayVisible(true);
  if (cor_fly) StopCoroutine(cor_fly);
  ++flightId_;
  cor_fly = StartCoroutine("StartMove", StartMove(flyType, std::move(callback)));
}

void TD_Pop_FlyReward::RandomSpawnPos() {
  list_allEndPos.clear();
  flyNum = std::clamp(flyNum, 0, maxFlyNum);
  if (flyNum > 0 && list_allFly.empty()) {
    engine::Debug::LogError("Fly TD_Pop_FlyReward Error : go_FlyOne is null or not an image.");
    flyNum = 0;
  }
  while (static_cast<int32_t>(list_allFly.size()) < flyNum) AddIconCopy();

  std::vector<float> offsets = SpreadOffsets(flyNum, f_OffsetX_EachPart);
  const engine::Sprite* sprite = flyNum > 0 ? FlySprite() : nullptr;
  for (int32_t i = 0; i < flyNum; ++i) {
    const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(offsets.size()));
    const float offset = offsets[pick];
    offsets.erase(offsets.begin() + pick);
    list_allEndPos.push_back(StartPos + engine::Vector3(offset, 0.0f, 0.0f));
    // Placed on the start point now, so the frame before the spread does not
    // show the icon where the last flight left it.
    list_allFly[i]->SetPosition(StartPos);
    list_allFlyImage[i]->color = engine::Color::white();
    list_allFlyImage[i]->sprite = sprite;
  }
  for (size_t i = flyNum; i < list_allFlyImage.size(); ++i) list_allFlyImage[i]->color = kClear;
}

engine::Routine TD_Pop_FlyReward::StartMove(TD_MenuFlyTarget flyTarget, FlyCallback callback) {
  const uint64_t flight = flightId_;
  float t = 0.0f;
  co_await engine::NextFrame{};

  // Spread along the row with a hop that peaks at 0.1 s.
  while (t <= kSpreadEnd) {
    t += FrameTime();
    const float hop = kFirstHop * (1.0f - 100.0f * (t - 0.1f) * (t - 0.1f));
    for (int32_t i = 0; i < flyNum; ++i) {
      list_allFly[i]->SetPosition(Lerp(StartPos, list_allEndPos[i], kSpreadSpeed * t) +
                                  engine::Vector3(0.0f, hop, 0.0f));
    }
    co_await engine::NextFrame{};
  }
  for (int32_t i = 0; i < flyNum; ++i) list_allFly[i]->SetPosition(list_allEndPos[i]);
  co_await engine::NextFrame{};

  // A second, smaller hop of 20 that peaks at 0.25 s.
  while (t <= kSecondHopEnd) {
    t += FrameTime();
    const float hop = 20.0f - 8000.0f * (t - 0.25f) * (t - 0.25f);
    for (int32_t i = 0; i < flyNum; ++i) {
      list_allFly[i]->SetPosition(list_allEndPos[i] + engine::Vector3(0.0f, hop, 0.0f));
    }
    co_await engine::NextFrame{};
  }

  co_await TD_Manager::WaitForSeconds(kPauseSeconds);

  // The icons leave one after another; an icon whose progress is still
  // negative waits on its end point.
  float flightClock = 0.0f;
  int32_t nextToArrive = 0;
  while (nextToArrive < flyNum) {
    flightClock += kFlightSpeed * FrameTime();
    for (int32_t i = nextToArrive; i < flyNum; ++i) {
      const float progress = flightClock - kFlightDelay * static_cast<float>(i);
      if (progress < 1.0f) {
        list_allFly[i]->SetPosition(Lerp(list_allEndPos[i], TargetPos, progress));
        continue;
      }
      if (callback) callback(flyTarget);
      // The callback started another flight: this icon still arrived, but the
      // icons belong to the new flight now, so nothing more of this one happens.
      if (flight != flightId_) {
        TD_Manager::Play_FlyOver();
        co_return;
      }
      list_allFlyImage[i]->color = kClear;
      TD_Manager::Play_FlyOver();
      nextToArrive = i + 1;
    }
    if (nextToArrive < flyNum) co_await engine::NextFrame{};
  }
  SetOverlayVisible(false);
}

std::vector<float> TD_Pop_FlyReward::SpreadOffsets(int32_t count, float spacing) {
  std::vector<float> offsets;
  if (count <= 0) return offsets;
  offsets.reserve(count);
  if (count % 2 == 1) {
    offsets.push_back(0.0f);
    for (int32_t k = 1; k <= (count - 1) / 2; ++k) {
      offsets.push_back(static_cast<float>(k) * spacing);
      offsets.push_back(-static_cast<float>(k) * spacing);
    }
  } else {
    for (int32_t k = 0; k <= count / 2 - 1; ++k) {
      offsets.push_back((static_cast<float>(k) + 0.5f) * spacing);
      offsets.push_back(-(static_cast<float>(k) + 0.5f) * spacing);
    }
  }
  return offsets;
}

const engine::Sprite* TD_Pop_FlyReward::FlySprite() {
  if (auto it = dic_flytype_sp.find(flyType); it != dic_flytype_sp.end()) return it->second;
  // Start may not have run yet when a flight comes in the frame the overlay was made.
  if (!shopSA && TD_UIManager::Instance) shopSA = TD_UIManager::Instance->GetSpriteAtlas(kShopAtlasKey);
  TD_FAIL_COND_V_MSG(!shopSA, nullptr, "Fly TD_Pop_FlyReward Error : shopSA is null.");
  const std::string name = kSpritePrefix + EnumNameOrNumber(flyType);
  const engine::Sprite* sprite = shopSA->GetSprite(name);
  // Not remembered, so an atlas that gains the sprite later is asked again.
  TD_FAIL_COND_V_MSG(!sprite, nullptr, "Fly TD_Pop_FlyReward Error : shopSA has no sprite " + name + ".");
  dic_flytype_sp.emplace(flyType, sprite);
  return sprite;
}

void TD_Pop_FlyReward::AddIconCopy() {
  engine::GameObject* parent = go_FlyOne->parent() ? go_FlyOne->parent() : &gameObject();
  engine::GameObject& copy = parent->CreateChild(go_FlyOne->name() + "_" + std::to_string(list_allFly.size()));
  const engine::RectTransform& from = go_FlyOne->transform();
  engine::RectTransform& to = copy.transform();
  to.SetAnchors(from.anchorMin(), from.anchorMax());
  to.SetPivot(from.pivot());
  to.SetSizeDelta(from.sizeDelta());
  to.SetLocalPosition(from.localPosition());
  to.SetLocalScale(from.localScale());
  to.SetLocalRotation(from.localRotation());

  const engine::Image& fromImage = *list_allFlyImage.front();
  auto& image = copy.AddComponent<engine::Image>();
  image.sprite = fromImage.sprite;
  image.color = fromImage.color;
  image.raycastTarget = fromImage.raycastTarget;
  copy.SetActive(go_FlyOne->activeSelf());

  list_allFly.push_back(&to);
  list_allFlyImage.push_back(&image);
}

void TD_Pop_FlyReward::SetOverlayVisible(bool visible) {
  canvasGroup->alpha = visible ? 1.0f : 0.0f;
  canvasGroup->blocksRaycasts = visible;
}

}  // namespace Tandory::UI
