#include <string>

#include "SettingFixture.h"

namespace {

using Tandory::Save::TD_SaveManager;

class SettingSwitchesTest : public SettingFixture {
 protected:
  // One switch as the tests see it: its button, its face, the layer's stored flag and the host's flag.
  struct Switch {
    const char* name;
    engine::Button* Setting::*button;
    engine::Image* Setting::*face;
    bool (*layer)();
    void (*setLayer)(bool);
    bool host::HostGame::*host;
  };
  static constexpr Switch kSound{"sound",
                                 &Setting::btn_Sound,
                                 &Setting::img_SoundSwitch,
                                 [] { return TD_SaveManager::SoundOn(); },
                                 [](bool on) { TD_SaveManager::SoundOn(on); },
                                 &host::HostGame::soundOn};
  static constexpr Switch kMusic{"music",
                                 &Setting::btn_Music,
                                 &Setting::img_MusicSwitch,
                                 [] { return TD_SaveManager::MusicOn(); },
                                 [](bool on) { TD_SaveManager::MusicOn(on); },
                                 &host::HostGame::musicOn};

  const engine::Sprite* FaceOf(const Switch& s) { return (P().*s.face)->sprite; }
  void Press(const Switch& s) { Tap(*(P().*s.button)); }
};

// Each press flips the layer's stored flag and the host's own switch once each;
// neither is read from the other, so a host that started out of step stays out of step.
TEST_F(SettingSwitchesTest, EachPressFlipsTheLayersFlagAndTheHostsSwitchOnce) {
  struct Case {
    bool layerBefore, hostBefore;
  };
  for (const Switch& s : {kSound, kMusic}) {
    const Switch& other = std::string(s.name) == kSound.name ? kMusic : kSound;
    for (const Case& c : {Case{true, true}, Case{false, false}, Case{true, false}, Case{false, true}}) {
      SCOPED_TRACE(std::string(s.name) + " layer " + (c.layerBefore ? "on" : "off") + ", host " +
                   (c.hostBefore ? "on" : "off"));
      s.setLayer(c.layerBefore);
      Host().*s.host = c.hostBefore;
      OpenSettings();
      EXPECT_EQ(FaceOf(s), c.layerBefore ? P().sp_SwitchOn : P().sp_SwitchOff) << "the face reads the stored flag";
      const bool otherLayer = other.layer(), otherHost = Host().*other.host;
      Press(s);
      EXPECT_EQ(s.layer(), !c.layerBefore);
      EXPECT_EQ(Host().*s.host, !c.hostBefore);
      EXPECT_EQ(other.layer(), otherLayer);
      EXPECT_EQ(Host().*other.host, otherHost);
      EXPECT_EQ(FaceOf(s), c.layerBefore ? P().sp_SwitchOff : P().sp_SwitchOn);
      Press(s);
      EXPECT_EQ(s.layer(), c.layerBefore);
      EXPECT_EQ(Host().*s.host, c.hostBefore);
      EXPECT_EQ(FaceOf(s), c.layerBefore ? P().sp_SwitchOn : P().sp_SwitchOff);
      Tap(*P().btn_Close);
      Settle();
      EXPECT_FALSE(SettingOpen());
    }
  }
}

TEST_F(SettingSwitchesTest, TheSwitchFacesAreTakenFromThePrefab) {
  TD_SaveManager::SoundOn(false);  // the sound switch shows the off face once shown
  OpenSettings();
  ASSERT_NE(P().sp_SwitchOn, nullptr);
  ASSERT_NE(P().sp_SwitchOff, nullptr);
  EXPECT_EQ(P().sp_SwitchOn->name, "TD_Sprite_Setting_SwitchOn");
  EXPECT_EQ(P().sp_SwitchOff->name, "TD_Sprite_Setting_SwitchOff");
}

TEST_F(SettingSwitchesTest, SoundOffMutesTheLayersSoundsNowAndLater) {
  ASSERT_TRUE(TD_SaveManager::SoundOn());
  OpenSettings();
  ASSERT_EQ(ButtonSounds(true), 0);
  const int before = ButtonSounds();
  Press(kSound);
  // The press's own click starts, and is cut by the mute of every source of the layer.
  EXPECT_EQ(ButtonSounds(), before + 1);
  ASSERT_FALSE(Tandory::Audio::TD_AudioManager::Instance->as_all.empty());
  for (const engine::Weak<engine::AudioSource>& source : Tandory::Audio::TD_AudioManager::Instance->as_all)
    EXPECT_TRUE(source->mute()) << "every source of the layer is muted at once";
  const int mutedAfterPress = ButtonSounds(true);
  Tap(*P().btn_Close);  // a later click obeys the new setting
  EXPECT_EQ(ButtonSounds(), before + 2);
  EXPECT_EQ(ButtonSounds(true), mutedAfterPress + 1);
  Settle();

  OpenSettings();
  Press(kSound);
  for (const engine::Weak<engine::AudioSource>& source : Tandory::Audio::TD_AudioManager::Instance->as_all)
    EXPECT_FALSE(source->mute());
  const int muted = ButtonSounds(true);
  Tap(*P().btn_Close);
  EXPECT_EQ(ButtonSounds(true), muted) << "sound is back on";
}

// The music switch changes the flags on both sides; the layer has no music, so its sounds stay as they are.
TEST_F(SettingSwitchesTest, MusicOffLeavesTheLayersSoundsAlone) {
  OpenSettings();
  Press(kMusic);
  ASSERT_FALSE(TD_SaveManager::MusicOn());
  Tap(*P().btn_Close);
  EXPECT_EQ(ButtonSounds(true), 0);
}

}  // namespace
