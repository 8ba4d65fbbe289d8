/*
 * Shows the rating question and closes on either answer. Both buttons end in the same close
 * request; yes first builds the store address from the build settings and opens it.
 */
#include "Tandory/UI/PopPanels/TD_PopPanel_Rateus.h"

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Bind.h"
#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/net/Url.h"
#include "engine/platform/Application.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Button.h"

namespace Tandory::UI {

void TD_PopPanel_Rateus::BindFields(engine::Bindings& b) {
  TD_BIND(b, btn_no);
  TD_BIND(b, btn_yes);
}

void TD_PopPanel_Rateus::Awake() {
  TD_UIBase::Awake();
  btn_no->onClick.AddListener([this] { OnNoClick(); });
  btn_yes->onClick.AddListener([this] { OnYesClick(); });
}

engine::Routine TD_PopPanel_Rateus::OnEnter() {
  // Recorded before anything else, so leaving with no still counts as shown.
  Save::TD_SaveManager::HasRateus(true);
  co_await TD_PopAnimations::ScalePopEnter(*this);
}

engine::Routine TD_PopPanel_Rateus::OnExit() { co_await TD_PopAnimations::ScalePopExit(*this); }

void TD_PopPanel_Rateus::OnNoClick() {
  TD_Manager::Play_ButtonClick();
  if (TD_UIManager::Instance) TD_UIManager::Instance->ClosePopPanelAsync(TD_PopPanelType::Rateus);
}

// The close does not depend on the address: with an empty one nothing is opened, but the pop still
// goes away.
void TD_PopPanel_Rateus::OnYesClick() {
  TD_Manager::Play_ButtonClick();
  const std::string url = StorePageUrl();
  if (!url.empty()) engine::Application::OpenURL(url);
  if (TD_UIManager::Instance) TD_UIManager::Instance->ClosePopPanelAsync(TD_PopPanelType::Rateus);
}

std::string TD_PopPanel_Rateus::StorePageUrl() {
  const engine::BuildSettings& settings = engine::BuildSettings::Current();
  std::string base = settings.Get("storeBaseUrl");
  // This check also guards base.back() below, which is undefined on an empty string.
  TD_FAIL_COND_V_MSG(base.empty(), {}, "Open TD_Rateus Error : the build has no storeBaseUrl.");
  std::string package = settings.Get("appPackage");
  if (package.empty()) package = DefaultAppPackage;
  // Accepts the setting with or without a final slash: a base of X or X/ and a package a.b both
  // give X/store/apps/details?id=a.b.
  if (base.back() != '/') base += '/';
  // Encoding keeps characters such as & or # in the identifier from ending the query value early.
  return base + StorePagePath + "?" + StoreQueryKey + "=" + engine::Url::Encode(package);
}

}  // namespace Tandory::UI
