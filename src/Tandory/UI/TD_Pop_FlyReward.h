#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "Tandory/TD_MenuFlyTarget.h"
#include "engine/assets/Bindings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
struct Sprite;
class SpriteAtlas;
}  // namespace engine

namespace Tandory::UI {

// The reward icons that spring out of the place a reward was won, hop, pause
// and fly one after another to a menu counter. It lives on a full-screen
// overlay that is invisible and lets input through while idle and swallows
// input while icons fly. Icons are copies of the template go_FlyOne made under
// its parent the first time a flight needs them; they are never destroyed, so
// at most maxFlyNum exist. Callers go through the menu panel, which supplies
// the target position and the arrival callback.
class TD_Pop_FlyReward : public engine::Behaviour, public engine::Bindable {
 public:
  using FlyCallback = std::function<void(TD_MenuFlyTarget)>;
  static constexpr int32_t maxFlyNum = 8;

  // Starts a flight of `num` icons (at most maxFlyNum) from `startWorldPos` to
  // `targetWorldPos`; `callback` runs once per icon as it arrives, in icon
  // order. A flight still running is stopped where it is: its remaining icons
  // never arrive and their callbacks never run.
  void FlyToTarget(engine::Vector3 startWorldPos, engine::Vector3 targetWorldPos, int32_t num, TD_MenuFlyTarget flyType,
                   FlyCallback callback);
  // Makes the icons the flight needs, gives each a different slot of a row
  // centred on the start point, in random order, and hides the rest.
  void RandomSpawnPos();
  // The flight, in unscaled time: spread with a hop, a second hop, a pause,
  // then the staggered flight to the target with one callback and one fly
  // sound per icon; the overlay goes idle at the end.
  engine::Routine StartMove(TD_MenuFlyTarget flyTarget, FlyCallback callback);

  // The group is on the overlay's own object; the template and its copies
  // are its children, never destroyed: all die with the overlay, so they are
  // plain pointers. Atlas and sprites belong to the resources, kept for the run.
  engine::CanvasGroup* canvasGroup = nullptr;
  const engine::SpriteAtlas* shopSA = nullptr;
  std::map<TD_MenuFlyTarget, const engine::Sprite*> dic_flytype_sp;
  engine::Vector3 StartPos;
  engine::Vector3 TargetPos;
  TD_MenuFlyTarget flyType = TD_MenuFlyTarget::OneGold;
  int32_t flyNum = 0;
  engine::Coroutine cor_fly;
  engine::GameObject* go_FlyOne = nullptr;
  std::vector<engine::RectTransform*> list_allFly;
  std::vector<engine::Image*> list_allFlyImage;
  std::vector<engine::Vector3> list_allEndPos;
  float f_OffsetX_EachPart = 0.0f;

  void BindFields(engine::Bindings& bindings) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The horizontal offsets of a row of `count` icons, `spacing` apart and
  // centred on zero: the middle first, then outwards, plus before minus.
  static std::vector<float> SpreadOffsets(int32_t count, float spacing);
  // The icon sprite of the current flight, looked up once per target.
  const engine::Sprite* FlySprite();
  // A copy of the template under the template's parent, appended to the icon lists.
  void AddIconCopy();
  // Overlay shown and blocking input, or invisible and letting input through.
  void SetOverlayVisible(bool visible);

  // Raised by every FlyToTarget, so a flight replaced from inside its own
  // arrival callback notices and goes no further.
  uint64_t flightId_ = 0;
};

}  // namespace Tandory::UI
