#pragma once

#include <string>

#include "Tandory/UI/TD_UIBase.h"
#include "engine/assets/Bindings.h"

namespace engine {
class Button;
}

namespace Tandory::UI {

// Asks the player to rate the app: yes opens the app's page in the store, no
// closes the pop. It records that it was shown the moment it opens, and the
// dice board reads that record before asking for it again, so it shows at most
// once per install.
class TD_PopPanel_Rateus : public TD_UIBase, public engine::Bindable {
 public:
  engine::Routine OnEnter() override;
  void OnPause() override {}
  void OnResume() override {}
  engine::Routine OnExit() override;

  void OnNoClick();
  void OnYesClick();

  // The store's details page of this app: the build's "storeBaseUrl", then
  // "store/apps/details?id=" and the percent-encoded package identifier
  // ("appPackage"). Empty, with the error logged, when the build has no store address.
  static std::string StorePageUrl();

  void BindFields(engine::Bindings& bindings) override;

  // Objects of the pop's own prefab, bound by name at creation (and the parts
  // taken from them then). They die with the pop and nothing destroys one
  // alone, so they are plain pointers.
  engine::Button* btn_no = nullptr;
  engine::Button* btn_yes = nullptr;

  static constexpr const char* StorePagePath = "store/apps/details";
  static constexpr const char* StoreQueryKey = "id";
  // The package the switch request names; used when the build names none.
  static constexpr const char* DefaultAppPackage = "com.Zentro.Pellino";

 protected:
  void Awake() override;
};

}  // namespace Tandory::UI
