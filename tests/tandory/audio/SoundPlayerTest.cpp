/*
 * Checks how the sound player hands out audio sources, loads clips, mutes and reports failures,
 * inside a launched game world. A play either returns the source that sounds or null with an error
 * in the log. The tests therefore compare three things: the returned pointers, the player's own
 * lists (as_all for sources, dic_type_ac for clips) and the plays recorded by the audio backend.
 * Sounds end only as frames run, so the frame counts between plays decide which sources are idle.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Tandory/Audio/TD_AudioManager.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "tandory/manager/GameWorldFixture.h"

namespace {

using Tandory::Audio::TD_AudioManager;
using Tandory::Audio::TD_PlayAudioType;
using Tandory::Save::TD_SaveManager;

constexpr const char* kButtonClip = "TD_AudioClips/TD_AC_Button";
constexpr const char* kSpinClip = "TD_AudioClips/TD_AC_SpinSlots";
constexpr const char* kLoadedEntryError = "Play TD_ShotAudio Error : loadedDic has key , but content is null.";

class SoundPlayerTest : public GameWorldFixture {
 protected:
  void SetUp() override {
    Launch();
    // Taken after the launch, so that errors logged while the world starts do not count against a
    // test.
    logMark_ = world_->log().lastNumber();
  }
  // No menu: its first frame plays a click of its own, and these tests count every sound.
  void BeforeLaunch(engine::World& world) override {
    world.resources().Override("TD_Prefabs/TD_MenuPanel", "/nonexistent/TD_MenuPanel.json");
  }

  TD_AudioManager& Player() { return *TD_AudioManager::Instance; }
  engine::AudioSource* Click() { return Player().PlayOneShot(TD_PlayAudioType::Button); }
  engine::AudioSource* Spin() { return Player().PlayLoop(TD_PlayAudioType::SpinSlots); }
  // Returns a copy, so a list that a test holds does not change with later plays.
  std::vector<engine::AudioBackend::PlayRecord> Plays() {
    const auto& plays = world_->audio().plays();
    return {plays.begin(), plays.end()};
  }

  // Errors logged since the world was launched whose text starts with `prefix`.
  size_t ErrorsWith(const std::string& prefix) {
    const std::vector<engine::Log::Line> lines = world_->log().LinesAfter(logMark_);
    // Searching backwards from position 0 can match only at the start of the text. An empty prefix
    // matches there too, so ErrorsWith("") counts all errors since the mark.
    return std::count_if(lines.begin(), lines.end(), [&](const engine::Log::Line& l) {
      return l.level == engine::Log::Level::Error && l.text.rfind(prefix, 0) == 0;
    });
  }

  int64_t logMark_ = 0;
};

TEST_F(SoundPlayerTest, OverlappingClicksGetTheirOwnSourcesAndIdleOnesAreReused) {
  engine::AudioSource* first = Click();
  // One frame is shorter than the click, so the first source is still busy when the second click
  // asks for one.
  Frames(1);
  engine::AudioSource* second = Click();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(Player().as_all, (std::vector<engine::Weak<engine::AudioSource>>{first, second}));

  Frames(12);  // both 0.08 s clicks have ended
  EXPECT_FALSE(first->isPlaying());
  EXPECT_FALSE(second->isPlaying());
  // Both sources are idle now, and the one made first is taken again. The list stays at two.
  EXPECT_EQ(Click(), first);
  EXPECT_EQ(Player().as_all.size(), 2u);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_EQ(first->gameObject().name(), "TD_AudioRoot");
}

TEST_F(SoundPlayerTest, ALoopHoldsItsSourceUntilStoppedAndItsReuseIsNoLongerALoop) {
  engine::AudioSource* spin = Spin();
  ASSERT_NE(spin, nullptr);
  EXPECT_TRUE(spin->loop());
  Frames(180);  // three passes of the one-second loop
  ASSERT_TRUE(spin->isPlaying());
  engine::AudioSource* click = Click();
  EXPECT_NE(click, spin);

  // After the stop and the frames below, both sources are idle. The spin's was made first, so the
  // next click gets it and must replace both its clip and its loop flag.
  spin->Stop();
  Frames(12);
  EXPECT_EQ(Click(), spin);
  EXPECT_FALSE(spin->loop());
  EXPECT_EQ(spin->clip()->path(), kButtonClip);
  // Had the loop flag survived the reuse, the click would still be playing after these frames.
  Frames(12);
  EXPECT_FALSE(spin->isPlaying());
}

TEST_F(SoundPlayerTest, TheStoredSoundSettingIsReadAtEveryPlay) {
  // Changes the saved setting without calling SetSoundState, so the mute seen below has to come
  // from the play itself.
  TD_SaveManager::SoundOn(false);
  engine::AudioSource* muted = Click();
  ASSERT_NE(muted, nullptr);
  EXPECT_TRUE(muted->mute());
  Frames(12);

  TD_SaveManager::SoundOn(true);
  EXPECT_EQ(Click(), muted);  // the same source, now audible
  EXPECT_FALSE(muted->mute());

  // Each record keeps the mute state of its own play: the first stays muted although the same
  // source was unmuted later.
  ASSERT_EQ(Plays().size(), 2u);
  EXPECT_TRUE(Plays()[0].muted);
  EXPECT_FALSE(Plays()[1].muted);
}

TEST_F(SoundPlayerTest, SwitchingSoundOnUnmutesTheSourcesAlreadyMadeIncludingARunningLoop) {
  TD_SaveManager::SoundOn(false);
  engine::AudioSource* spin = Spin();
  engine::AudioSource* click = Click();
  Frames(12);  // the click ended, the spin goes on
  ASSERT_TRUE(spin->mute());
  ASSERT_TRUE(click->mute());

  // The argument is the state before the toggle, not the wanted one: false unmutes the sources and
  // true mutes them.
  Player().SetSoundState(false);  // sound was off before the toggle
  EXPECT_FALSE(spin->mute());
  EXPECT_FALSE(click->mute());
  EXPECT_TRUE(spin->isPlaying());
  EXPECT_TRUE(spin->loop());

  Player().SetSoundState(true);  // and off again
  EXPECT_TRUE(spin->mute());
  EXPECT_TRUE(click->mute());
}

TEST_F(SoundPlayerTest, MusicSwitchAndPauseRequestChangeNothing) {
  engine::AudioSource* spin = Spin();
  Player().SetMusicState(true);
  Player().PauseBgm(true);
  Frames(1);
  EXPECT_TRUE(spin->isPlaying());
  EXPECT_FALSE(spin->mute());
  // The spin's source is still the only one, so neither call made a source for music.
  EXPECT_EQ(Player().as_all.size(), 1u);
}

TEST_F(SoundPlayerTest, EachTypeLoadsItsOwnClipOnceAndKeepsIt) {
  const TD_PlayAudioType types[] = {TD_PlayAudioType::Button, TD_PlayAudioType::SpinDice, TD_PlayAudioType::SpinSlots,
                                    TD_PlayAudioType::Fly};
  std::map<TD_PlayAudioType, const engine::AudioClip*> firstLoad;
  for (TD_PlayAudioType type : types) {
    // Nothing is loaded ahead of time: a type has no entry until its first play.
    ASSERT_EQ(Player().dic_type_ac.count(type), 0u) << Tandory::EnumNameOrNumber(type);
    ASSERT_NE(Player().PlayOneShot(type), nullptr) << Tandory::EnumNameOrNumber(type);
    firstLoad[type] = Player().dic_type_ac.at(type);
  }
  for (TD_PlayAudioType type : types) Player().PlayOneShot(type);

  // The maps compare clip pointers, so a second load that produced another clip object would fail
  // here even with the same path.
  EXPECT_EQ(Player().dic_type_ac, firstLoad);
  for (TD_PlayAudioType type : types) {
    ASSERT_NE(firstLoad[type], nullptr) << Tandory::EnumNameOrNumber(type);
    EXPECT_EQ(firstLoad[type]->path(), TD_AudioManager::dic_type_Path.at(type));
  }
  EXPECT_EQ(ErrorsWith(""), 0u);
}

TEST_F(SoundPlayerTest, AClipThatLoadsNothingIsLookedForOnceAndThenFailsEveryPlay) {
  // The override has to be in place before the first play of this type, because a loaded clip is
  // kept and its path is not looked up again.
  world_->resources().Override("TD_AudioClips/TD_AC_Fly", "/nonexistent/TD_AC_Fly.wav");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Player().PlayOneShot(TD_PlayAudioType::Fly), nullptr);

  // The failed load leaves an entry holding null. That entry stops further lookups, which is why
  // three plays give one resource error but three errors about the null entry: the first play logs
  // both.
  ASSERT_EQ(Player().dic_type_ac.count(TD_PlayAudioType::Fly), 1u);
  EXPECT_EQ(Player().dic_type_ac.at(TD_PlayAudioType::Fly), nullptr);
  EXPECT_EQ(ErrorsWith("Resources: sound TD_AudioClips/TD_AC_Fly"), 1u);
  EXPECT_EQ(ErrorsWith(kLoadedEntryError), 3u);
  EXPECT_TRUE(Player().as_all.empty());
  EXPECT_TRUE(Plays().empty());

  // Other types are not affected.
  EXPECT_NE(Click(), nullptr);
}

// Restores the shared path table after a case has edited it.
class PathTableGuard {
 public:
  // The table is static and outlives the test's world, so an edit left in it would reach later
  // tests in the same process.
  PathTableGuard() : saved_(TD_AudioManager::dic_type_Path) {}
  ~PathTableGuard() { TD_AudioManager::dic_type_Path = saved_; }

 private:
  std::map<TD_PlayAudioType, std::string> saved_;
};

TEST_F(SoundPlayerTest, TypesWithoutAUsablePathLogTheirLineAndPlayNothing) {
  struct Case {
    const char* label;
    TD_PlayAudioType type;
    // Null for the cases that need no change to the table, because their number is not in it
    // anyway.
    std::function<void(std::map<TD_PlayAudioType, std::string>&)> edit;
    std::string error;
  };
  const std::string notInTable = "Play TD_ShotAudio Error : audioPathDic not has this audio. type : ";
  const Case cases[] = {
      {"a number outside the enumeration", static_cast<TD_PlayAudioType>(9), nullptr, notInTable + "9"},
      {"a negative number", static_cast<TD_PlayAudioType>(-1), nullptr, notInTable + "-1"},
      {"a named type left out of the table", TD_PlayAudioType::Fly,
       [](auto& table) { table.erase(TD_PlayAudioType::Fly); }, notInTable + "Fly"},
      {"a named type with an empty path", TD_PlayAudioType::SpinDice,
       [](auto& table) { table[TD_PlayAudioType::SpinDice] = ""; },
       "Play TD_ShotAudio Error : audioPathDic has key , but content is null."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Made anew in each pass, so one case's edit is undone before the next case starts.
    PathTableGuard guard;
    if (c.edit) c.edit(TD_AudioManager::dic_type_Path);
    // Emptied so that the two plays below must account for every line: exactly one each, with the
    // same text for a one-shot and a loop.
    world_->log().Clear();
    EXPECT_EQ(Player().PlayOneShot(c.type), nullptr);
    EXPECT_EQ(Player().PlayLoop(c.type), nullptr);
    ASSERT_EQ(world_->log().lines().size(), 2u);
    EXPECT_EQ(world_->log().lines()[0].text, c.error);
    EXPECT_EQ(world_->log().lines()[1].text, c.error);
    // A type that fails at its path gets no clip entry, unlike a clip whose load fails, which is
    // remembered as null.
    EXPECT_EQ(Player().dic_type_ac.count(c.type), 0u);
  }
  EXPECT_TRUE(Player().as_all.empty());
  EXPECT_TRUE(Plays().empty());
}

TEST_F(SoundPlayerTest, WithoutASourceRootNothingPlays) {
  // Kept so that the root can be put back at the end; the object itself is not destroyed here.
  engine::GameObject* root = Player().go_root.get();
  Player().go_root = nullptr;
  EXPECT_EQ(Click(), nullptr);
  EXPECT_EQ(ErrorsWith("Play TD_ShotAudio Error : go_root is null"), 1u);
  EXPECT_TRUE(Plays().empty());
  Player().go_root = root;
}

TEST_F(SoundPlayerTest, ASourceRootDestroyedTakesItsSourcesAlongAndNothingPlaysAfter) {
  ASSERT_NE(Click(), nullptr);
  world_->Destroy(*Player().go_root);
  // The frame lets the requested destruction take effect. The player then sees its root as null
  // and logs the same error as when the root was never set.
  Frames(1);
  EXPECT_EQ(Click(), nullptr);
  EXPECT_EQ(ErrorsWith("Play TD_ShotAudio Error : go_root is null"), 1u);
  EXPECT_TRUE(Player().as_all.empty());
  Player().SetSoundState(true);  // touches no gone source
}

TEST_F(SoundPlayerTest, TheManagersEntryPointsPlayTheirClips) {
  struct Case {
    const char* label;
    // The entry points are static functions, so plain function pointers can hold them.
    engine::AudioSource* (*play)();
    std::string clip;
    bool loop;
  };
  const Case cases[] = {
      {"Play_ButtonClick", &Tandory::TD_Manager::Play_ButtonClick, kButtonClip, false},
      {"Play_SpinDice", &Tandory::TD_Manager::Play_SpinDice, "TD_AudioClips/TD_AC_SpinDice", false},
      {"Play_SpinSlots", &Tandory::TD_Manager::Play_SpinSlots, kSpinClip, true},
      {"Play_FlyOver", &Tandory::TD_Manager::Play_FlyOver, "TD_AudioClips/TD_AC_Fly", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // No frames run between the cases, so earlier sounds are still playing and the records pile
    // up. Each case is checked against the count before it.
    const size_t before = Plays().size();
    engine::AudioSource* source = c.play();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(Plays().size(), before + 1);
    // Compares the whole record: the right clip, looped only for the slots spin, and not muted.
    EXPECT_EQ(Plays().back(), (engine::AudioBackend::PlayRecord{c.clip, c.loop, false}));
  }
  EXPECT_EQ(ErrorsWith(""), 0u);
}

}  // namespace
