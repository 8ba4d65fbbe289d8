#include "app/LayerOperations.h"

#include "Tandory/TD_Manager.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/driver/DriverError.h"

namespace app {

using engine::DriverError;
using Tandory::TD_Manager;
using Tandory::UI::TD_UIManager;

void CallArgs::ExpectCount(size_t n) const {
  size_t have = args_.is_array() ? args_.size() : 0;
  if (have != n) throw DriverError("expected " + std::to_string(n) + " arguments, got " + std::to_string(have));
}

const nlohmann::json& CallArgs::At(size_t i) const {
  if (!args_.is_array() || i >= args_.size()) throw DriverError("missing argument " + std::to_string(i + 1));
  return args_[i];
}

bool CallArgs::Bool(size_t i) const {
  const auto& v = At(i);
  if (!v.is_boolean()) throw DriverError("argument " + std::to_string(i + 1) + " must be true or false");
  return v.get<bool>();
}

int32_t CallArgs::Int(size_t i) const {
  const auto& v = At(i);
  if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
    throw DriverError("argument " + std::to_string(i + 1) + " must be a 32-bit integer");
  return v.get<int32_t>();
}

float CallArgs::Float(size_t i) const {
  const auto& v = At(i);
  if (!v.is_number()) throw DriverError("argument " + std::to_string(i + 1) + " must be a number");
  return v.get<float>();
}

std::string CallArgs::String(size_t i) const {
  const auto& v = At(i);
  if (!v.is_string()) throw DriverError("argument " + std::to_string(i + 1) + " must be a string");
  return v.get<std::string>();
}

namespace {

TD_Manager& Manager() {
  if (!TD_Manager::Instance) throw DriverError("the layer is not loaded (no TD_Manager)");
  return *TD_Manager::Instance;
}

TD_UIManager& UIManager() {
  if (!TD_UIManager::Instance) throw DriverError("the layer is not loaded (no TD_UIManager)");
  return *TD_UIManager::Instance;
}

CallResult Value(nlohmann::json v) { return CallResult{std::move(v)}; }

}  // namespace

LayerOperations::LayerOperations() {
  Add("FirstShowMenuPanel", [](const CallArgs& a) {
    a.ExpectCount(0);
    Manager().FirstShowMenuPanel();
    return CallResult{};
  });
  Add("HideOrShowTDMenu", [](const CallArgs& a) {
    a.ExpectCount(1);
    Manager().HideOrShowTDMenu(a.Bool(0));
    return CallResult{};
  });
  Add("OnYourGameRewardWheel", [](const CallArgs& a) {
    a.ExpectCount(0);
    Manager().OnYourGameRewardWheel();
    return CallResult{};
  });
  Add("SetBGState", [](const CallArgs& a) {
    a.ExpectCount(1);
    Manager().SetBGState(a.Bool(0));
    return CallResult{};
  });
  Add("Show_PopTipsPanel", [](const CallArgs& a) {
    a.ExpectCount(2);
    Manager().Show_PopTipsPanel(a.String(0), a.Float(1));
    return CallResult{};
  });
  Add("Get_Save_PackB", [](const CallArgs& a) {
    a.ExpectCount(0);
    return Value(Manager().Get_Save_PackB());
  });
  Add("Set_Save_isPackB", [](const CallArgs& a) {
    a.ExpectCount(0);
    Manager().Set_Save_isPackB();
    return CallResult{};
  });
  Add("ShowMenuPanel", [](const CallArgs& a) {
    a.ExpectCount(0);
    return Value(UIManager().ShowMenuPanel());
  });
}

CallResult LayerOperations::Call(std::string_view name, const nlohmann::json& args) const {
  auto it = ops_.find(name);
  if (it == ops_.end()) throw DriverError("unknown operation " + std::string(name));
  return it->second(CallArgs(args));
}

}  // namespace app
