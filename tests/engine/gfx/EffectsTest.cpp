/*
 * Checks how long particle systems and animator clips play, counted in frames of 1/60 s, so 0.5 s
 * is 30 frames. The particle fixture builds a small tree of objects to see which systems a Play
 * call reaches. The animator fixture pairs an animator with a receiver on the same object; the
 * receiver records each event and then switches the animator off from inside the callback. The
 * last test builds the same components from prefab JSON instead of code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GfxFixture.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/gfx/AnimationEventReceiver.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/time/Time.h"

namespace {

using engine::Animator;
using engine::ParticleSystem;

// The initialisers build on each other: sparks hangs below root and inactive below sparks. Members
// are initialised in the order of their declaration, so that order must keep a parent ahead of its
// child.
class ParticleSystemTest : public GfxFixture {
 protected:
  // ps_effectL (0.5 s) > Sparks (0.25 s) > Inactive (switched off); Beside (unrelated).
  ParticleSystemTest()
      : root(Root("ps_effectL").AddComponent<ParticleSystem>()),
        sparks(root.gameObject().CreateChild("Sparks").AddComponent<ParticleSystem>()),
        inactive(sparks.gameObject().CreateChild("Inactive").AddComponent<ParticleSystem>()),
        beside(Root("Beside").AddComponent<ParticleSystem>()) {
    root.duration = 0.5f;
    sparks.duration = 0.25f;
    inactive.gameObject().SetActive(false);
  }
  ParticleSystem &root, &sparks, &inactive, &beside;
};

TEST_F(ParticleSystemTest, PlayWithChildrenPlaysEveryActiveSystemBelowForItsDuration) {
  root.Play();
  EXPECT_TRUE(root.isPlaying());
  EXPECT_TRUE(sparks.isPlaying());
  EXPECT_FALSE(inactive.isPlaying()) << "an inactive object stays still";
  EXPECT_FALSE(beside.isPlaying());
  // 14 frames are 0.233 s, just short of the 0.25 s of sparks; the next frame reaches it. Another
  // 15 frames make 30 in all, which is the 0.5 s of root.
  Frames(14);
  EXPECT_TRUE(sparks.isPlaying());
  Frames(1);  // 15 frames: 0.25 s
  EXPECT_FALSE(sparks.isPlaying());
  EXPECT_TRUE(root.isPlaying());
  Frames(15);
  EXPECT_FALSE(root.isPlaying());
}

TEST_F(ParticleSystemTest, PlayWithoutChildrenTimeScaleAndSwitchingOff) {
  // With a time scale of 0, scaled time stands still, so a system that ran on it would never reach
  // its end and the check after 30 frames would fail.
  world_.time().SetTimeScale(0);  // effects run on unscaled time
  root.Play(false);
  EXPECT_FALSE(sparks.isPlaying());
  Frames(29);
  EXPECT_TRUE(root.isPlaying());
  Frames(1);
  EXPECT_FALSE(root.isPlaying());

  // 120 frames are 2 s, four times the duration of 0.5 s, so a system that ignored the loop flag
  // would have stopped long before.
  root.loop = true;
  root.Play();
  Frames(120);
  EXPECT_TRUE(root.isPlaying()) << "a loop plays until stopped";
  root.gameObject().SetActive(false);
  // The object is active again before the check, so the result shows that the playing state was
  // dropped and does not resume by itself.
  root.gameObject().SetActive(true);
  EXPECT_FALSE(root.isPlaying()) << "switching the object off stops it";
  EXPECT_FALSE(sparks.isPlaying());
}

// Takes the animator's events, like the die's roll-end behaviour does.
class RollEnd : public engine::Behaviour, public engine::IAnimationEventReceiver {
 public:
  std::vector<std::string> events;
  // Holds the frame count at which each event arrived, at the same index as its name in events.
  std::vector<int64_t> frames;
  // While this is null the receiver just records; when set, each event, whatever its name, also
  // resets RollStart and disables the animator.
  Animator* animator = nullptr;
  void OnAnimationEvent(std::string_view name) override {
    events.emplace_back(name);
    frames.push_back(engine::Time::frameCount());
    if (animator) {  // the roll's end switches its trigger off and the animator with it
      animator->SetBool("RollStart", false);
      animator->SetEnabled(false);
    }
  }
};

class AnimatorTest : public GfxFixture {
 protected:
  AnimatorTest()
      : die(Root("img_Dice")), animator(die.AddComponent<Animator>()), receiver(die.AddComponent<RollEnd>()) {
    // The clip Roll lasts 0.5 s, raises RollEnd at its end and is started by the bool RollStart.
    animator.AddClip("Roll", 0.5f, "RollEnd", "RollStart");
    receiver.animator = &animator;
    Frames(1);
  }
  engine::GameObject& die;
  Animator& animator;
  RollEnd& receiver;
};

TEST_F(AnimatorTest, ABoolStartsItsClipWhoseEndRaisesTheEventOnce) {
  world_.time().SetTimeScale(0);
  // The trigger is set between frames, after frame start has run. The clip's 30 frames are then
  // start + 1 to start + 30, and the event is expected in the last of them.
  int64_t start = engine::Time::frameCount();
  animator.SetBool("RollStart", true);
  EXPECT_TRUE(animator.isPlaying());
  EXPECT_EQ(animator.currentClip(), "Roll");
  // Ten frames more than the clip needs, so that a repeated event would show up in the list.
  Frames(40);
  EXPECT_EQ(receiver.events, (std::vector<std::string>{"RollEnd"}));
  EXPECT_EQ(receiver.frames, (std::vector<int64_t>{start + 30})) << "0.5 s after the frame it began in";
  EXPECT_FALSE(animator.GetBool("RollStart"));
  EXPECT_FALSE(animator.enabled());
}

TEST_F(AnimatorTest, ADisabledAnimatorStartsTheClipWhenEnabledAgain) {
  animator.SetEnabled(false);
  animator.SetBool("RollStart", true);
  EXPECT_FALSE(animator.isPlaying());
  // Twice the clip's length: no event may come while the animator is off, though the bool is
  // already true. Enabling it then starts the clip at once, without a new SetBool.
  Frames(60);
  EXPECT_TRUE(receiver.events.empty());
  animator.SetEnabled(true);
  EXPECT_TRUE(animator.isPlaying());
  Frames(30);
  EXPECT_EQ(receiver.events.size(), 1u);
  // The second roll, as the dice panel does it: enable, then set the trigger.
  animator.SetEnabled(true);
  animator.SetBool("RollStart", true);
  Frames(30);
  EXPECT_EQ(receiver.events.size(), 2u);
}

TEST_F(AnimatorTest, PlayByNameAndUnknownClips) {
  // Spin was never added with AddClip; its length and event come with the call. 0.1 s is 6 frames.
  animator.Play("Spin", 0.1f, "SpinDone");
  Frames(6);
  EXPECT_EQ(receiver.events, (std::vector<std::string>{"SpinDone"}));
  // The receiver has already disabled the animator on SpinDone, and an unknown name must still
  // return false and log a warning that names the object.
  EXPECT_FALSE(animator.Play("Nope"));
  EXPECT_TRUE(world_.log().Contains(engine::Log::Level::Warning, "Animator on img_Dice: no clip named Nope"));
}

TEST_F(GfxFixture, PrefabAnimatorsAndParticleSystemsTakeTheirProperties) {
  // The prefab names its components by type, so the types have to be registered before
  // InstantiateJson looks them up.
  engine::RegisterEngineComponents(world_.resources().components());
  auto prefab = nlohmann::json::parse(R"({"name": "img_Dice", "components": [
    {"type": "Animator", "enabled": false, "bools": {"RollStart": false},
     "clips": [{"name": "Roll", "length": 0.25, "event": "RollEnd", "whenTrue": "RollStart"}]},
    {"type": "ParticleSystem", "duration": 2, "loop": false}]})");
  engine::GameObject* die = world_.resources().InstantiateJson(prefab, "img_Dice", nullptr);
  ASSERT_NE(die, nullptr);
  // This receiver's animator pointer stays null, so it records the event and leaves the animator
  // alone. The clip from the prefab lasts 0.25 s, hence the 15 frames below.
  auto& receiver = die->AddComponent<RollEnd>();
  auto* animator = die->GetComponent<Animator>();
  EXPECT_FALSE(animator->enabled());
  EXPECT_EQ(die->GetComponent<ParticleSystem>()->duration, 2.0f);
  animator->SetEnabled(true);
  animator->SetBool("RollStart", true);
  Frames(15);
  EXPECT_EQ(receiver.events, (std::vector<std::string>{"RollEnd"}));
}

}  // namespace
