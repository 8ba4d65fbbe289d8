#include "Tandory/TD_Manager.h"

#include "Tandory/Audio/TD_AudioManager.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_ConfigReader.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Tips.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/Context.h"
#include "engine/platform/Debug.h"
#include "engine/time/Time.h"

namespace Tandory {

TD_Manager::~TD_Manager() {
  if (Instance == this) Instance = nullptr;
}

void TD_Manager::BindFields(engine::Bindings& bindings) { bindings.Bind("TD_PopPanel_Tips", _Tips); }

void TD_Manager::Awake() {
  Instance = this;
  engine::GameObject& self = gameObject();
  go_bg = self.GetChild(0);
  engine::Application::targetFrameRate(60);

  auto root = [&](size_t i) { return self.GetChild(i) ? &self.GetChild(i)->transform() : nullptr; };
  auto& ui = self.AddComponent<UI::TD_UIManager>();
  ui.Init(root(1), root(2), root(3));

  LoadConfig();

  auto& audio = self.AddComponent<Audio::TD_AudioManager>();
  audio.Init(self.FindChild("TD_AudioRoot"));

  StartCoroutine("Check", Check());
}

void TD_Manager::Start() { FirstShowMenuPanel(); }

void TD_Manager::LoadConfig() { TD_Config = GameConfig::TD_ConfigReader::LoadResource("TD_ConfigAssets/TD_Config"); }

// ---- hooks ------------------------------------------------------------------

void TD_Manager::FirstShowMenuPanel() { UI::TD_UIManager::Instance->ShowMenuPanel(); }

void TD_Manager::HideOrShowTDMenu(bool show) {
  // Forwarded to the menu panel once it exists.
  (void)show;
}

void TD_Manager::OnYourGameRewardWheel() {}

void TD_Manager::SetBGState(bool show) {
  if (go_bg) go_bg->SetActive(show);
}

void TD_Manager::Show_PopTipsPanel(const std::string& content, float time) {
  str_Tips = content;
  time_Tips = time;
  _Tips->OnEnter();
}

bool TD_Manager::Get_Save_PackB() { return Save::TD_SaveManager::PackB(); }

void TD_Manager::Set_Save_isPackB() {
  if (!Save::TD_SaveManager::PackB()) Save::TD_SaveManager::PackB(true);
}

engine::Routine TD_Manager::WaitForSeconds(float seconds) {
  for (;;) {
    if (seconds <= 0.0f) co_return;
    co_await engine::NextFrame{};
    seconds -= engine::Time::unscaledDeltaTime();
  }
}

// ---- sounds -----------------------------------------------------------------

namespace {
Audio::TD_AudioManager* Player() { return Audio::TD_AudioManager::Instance; }
}  // namespace

engine::AudioSource* TD_Manager::Play_ButtonClick() {
  return Player() ? Player()->PlayOneShot(Audio::TD_PlayAudioType::Button) : nullptr;
}
engine::AudioSource* TD_Manager::Play_SpinDice() {
  return Player() ? Player()->PlayOneShot(Audio::TD_PlayAudioType::SpinDice) : nullptr;
}
engine::AudioSource* TD_Manager::Play_SpinSlots() {
  return Player() ? Player()->PlayLoop(Audio::TD_PlayAudioType::SpinSlots) : nullptr;
}
engine::AudioSource* TD_Manager::Play_FlyOver() {
  return Player() ? Player()->PlayOneShot(Audio::TD_PlayAudioType::Fly) : nullptr;
}
void TD_Manager::OnSettingSoundStateChange(bool) {}
void TD_Manager::OnSettingMusicStateChange(bool) {}

// ---- remote switch ----------------------------------------------------------

engine::Routine TD_Manager::Check() {
  float timer = 0.0f;
  engine::Coroutine waitFor = StartCoroutine("WaitFor", WaitFor());
  for (;;) {
    co_await engine::NextFrame{};
    timer += engine::Time::unscaledDeltaTime();
    if (timer > SwitchBudgetSeconds) break;
  }
  StopCoroutine(waitFor);
}

engine::Routine TD_Manager::WaitFor() {
  const auto& settings = engine::BuildSettings::Current();
  const std::string url = "http://" + settings.Get("switchHost", "127.0.0.1") + ":" +
                          std::to_string(settings.Int("switchPort", 3636)) + SwitchPath + "?" + SwitchQuery;
  engine::HttpClient* http = engine::Context::Current().http;
  if (!http) co_return;
  while (!NeedShowRedeemShopButton) {
    std::shared_ptr<engine::HttpRequest> request = http->Get(url);
    // Results arrive at frame starts only, so every try waits at least one frame.
    while (!request->done()) co_await engine::NextFrame{};
    if (request->status() == 200 && request->error().empty() && request->body() == SwitchOnBody)
      NeedShowRedeemShopButton = true;
  }
}

}  // namespace Tandory
