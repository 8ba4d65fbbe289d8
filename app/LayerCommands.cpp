/*
 * Registers the driver commands that read and change the layer's manager, its UI and its save
 * store. Handlers that take arguments check them first and throw DriverError with a message when
 * they do not fit; every answer is a JSON object. The call and ops handlers share one
 * LayerOperations, whose table is filled once at registration. State serves the state command, the
 * driver's state provider and LayerState alike, so the three agree.
 */
#include "app/LayerCommands.h"

#include <memory>

#include "Tandory/Save/TD_SaveProperties.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/TD_UIBase.h"
#include "Tandory/UI/TD_UIManager.h"
#include "app/AdsCommands.h"
#include "app/LayerOperations.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "engine/driver/DriverError.h"

namespace app {

using engine::DriverError;
using nlohmann::json;
using Tandory::TD_Manager;

namespace {

// Looks the instance up at every use, since commands are registered whether or not the layer is
// loaded, and gives an error the caller can read in place of a null dereference.
TD_Manager& Manager() {
  if (!TD_Manager::Instance) throw DriverError("the layer is not loaded (no TD_Manager)");
  return *TD_Manager::Instance;
}

json State() {
  json s = json::object();
  // Does not go through Manager(): before the layer loads, an empty object is a proper answer here
  // and not an error.
  TD_Manager* m = TD_Manager::Instance;
  if (!m) return s;
  s["canChangeGame"] = m->canChangeGame;
  s["hasGift"] = m->hasGift;
  s["willRateus"] = m->willRateus;
  s["isGuid"] = m->isGuid;
  s["next_GuidType"] = std::string(Tandory::Name(m->next_GuidType));
  s["NeedShowRedeemShopButton"] = m->NeedShowRedeemShopButton;
  s["NeedFirstComeReward"] = m->NeedFirstComeReward;
  s["NeedForceCashoutGuid"] = m->NeedForceCashoutGuid;
  s["NeedRateusGuid"] = m->NeedRateusGuid;
  s["loadEnd"] = m->loadEnd;
  s["RewardType"] = std::string(Tandory::Name(m->RewardType));
  s["RewardPanelType"] = std::string(Tandory::Name(m->RewardPanelType));
  s["RewardNum"] = m->RewardNum;
  s["RewardMutiple"] = m->RewardMutiple;
  // These three defaults stand when there is a TD_Manager but no TD_UIManager, so a reader finds
  // the same keys either way.
  s["popStack"] = json::array();
  s["currentGamePanel"] = nullptr;
  s["queuedTasks"] = 0;
  if (Tandory::UI::TD_UIManager* ui = Tandory::UI::TD_UIManager::Instance) {
    s["popStack"] = ui->PopStackNames();
    if (ui->Current_GamePanel.get()) s["currentGamePanel"] = ui->Current_GamePanel->gameObject().name();
    s["queuedTasks"] = ui->queuedTaskCount();
  }
  return s;
}

// The boolean fields a test may set.
bool* BoolField(TD_Manager& m, std::string_view field) {
  if (field == "canChangeGame") return &m.canChangeGame;
  if (field == "hasGift") return &m.hasGift;
  if (field == "willRateus") return &m.willRateus;
  if (field == "isGuid") return &m.isGuid;
  if (field == "NeedShowRedeemShopButton") return &m.NeedShowRedeemShopButton;
  if (field == "NeedFirstComeReward") return &m.NeedFirstComeReward;
  if (field == "NeedForceCashoutGuid") return &m.NeedForceCashoutGuid;
  if (field == "NeedRateusGuid") return &m.NeedRateusGuid;
  if (field == "loadEnd") return &m.loadEnd;
  // Null tells Set that the name is not one of these flags. State lists the fields on its own, so
  // a new flag needs a line in both functions.
  return nullptr;
}

json Set(const json& cmd) {
  if (!cmd.contains("field") || !cmd["field"].is_string()) throw DriverError("set needs \"field\"");
  if (!cmd.contains("value")) throw DriverError("set needs \"value\"");
  std::string field = cmd["field"].get<std::string>();
  const json& value = cmd["value"];
  // Fetched after the checks above, so a malformed command reports its own mistake even when the
  // layer is not loaded.
  TD_Manager& m = Manager();
  if (bool* flag = BoolField(m, field)) {
    // Only a JSON boolean passes; 1 or "true" is refused.
    if (!value.is_boolean()) throw DriverError(field + " takes true or false");
    *flag = value.get<bool>();
  } else if (field == "next_GuidType") {
    // A value that is not a string counts as unparsed, so 2 and "Foo" both end in the message that
    // lists the valid names.
    auto parsed =
        value.is_string() ? Tandory::ParseEnum<Tandory::TD_Guid_Type>(value.get<std::string>()) : std::nullopt;
    if (!parsed) throw DriverError("next_GuidType takes Null, DiceGuid, ScratchGuid or SlotsGuid");
    m.next_GuidType = *parsed;
  } else {
    // Fields that State shows but Set cannot write, such as RewardNum or RewardType, end here too.
    throw DriverError("unknown field " + field);
  }
  return json::object();
}

json Save(const json& cmd) {
  if (!cmd.contains("property") || !cmd["property"].is_string()) throw DriverError("save needs \"property\"");
  std::string property = cmd["property"].get<std::string>();
  std::string error;
  // The presence of the key chooses the setter, not its value: "set":null is still a write. The
  // whole command goes along as well, which is how "token" and "total" can reach the property.
  if (cmd.contains("set")) {
    // No read-back: some getters change what is stored (a daily refill, a day stamp).
    if (!Tandory::Save::TD_SaveProperties::Set(property, cmd["set"], cmd, error)) throw DriverError(error);
    return json::object();
  }
  std::optional<json> value = Tandory::Save::TD_SaveProperties::Get(property, cmd, error);
  if (!value) throw DriverError(error);
  return json{{"value", *value}};
}

// Every save-store property with the JSON form of its value, as `save` takes it.
json Properties(const json&) {
  json properties = json::array();
  for (const auto& property : Tandory::Save::TD_SaveProperties::List())
    properties.push_back(json{{"name", property.name}, {"type", property.type}});
  return json{{"properties", properties}};
}

}  // namespace

void RegisterLayerCommands(engine::Driver& driver, engine::World& world) {
  // Both lambdas below hold a copy of this pointer, so the table lives on after this function
  // returns, for as long as a handler does. The panel lookups inside keep a reference to the
  // world, which must outlive them.
  auto operations = std::make_shared<LayerOperations>(world);
  driver.Register(
      "call",
      {{R"({"cmd":"call","op":O[,"args":[...]][,"target":ROOT]})"},
       "an operation of TD_Manager or TD_UIManager (no target needed), of TD_AudioManager, of a loaded panel by "
       "its root name, or of a panel's part by its object's name (btn_Spin, img_Mask, img_Dice, items_0, "
       "TD_Pop_FlyReward): result and out; ops lists them all"},
      [operations](const json& cmd) {
        if (!cmd.contains("op") || !cmd["op"].is_string()) throw DriverError("call needs \"op\"");
        // Leaving "args" out means an empty list, but an explicit null is not a list and is
        // refused, unlike a null "target".
        json args = cmd.contains("args") ? cmd["args"] : json::array();
        if (!args.is_array()) throw DriverError("\"args\" must be a list");
        // No target, or null: an operation of TD_Manager or TD_UIManager, which need none.
        std::string target;
        if (cmd.contains("target") && !cmd["target"].is_null()) {
          if (!cmd["target"].is_string()) throw DriverError("\"target\" must be a name that ops lists");
          target = cmd["target"].get<std::string>();
        }
        engine::OperationReply r = operations->Call(target, cmd["op"].get<std::string>(), args);
        return json{{"result", r.result}, {"out", r.out}};
      });
  driver.Register("ops",
                  {{R"({"cmd":"ops"})"},
                   "every callable operation with its target, params and out types, and in \"leftOut\" every "
                   "public operation left out, with the reason"},
                  [operations](const json&) {
                    return json{{"operations", operations->table().Listing()}, {"leftOut", operations->leftOut()}};
                  });
  driver.Register("state", {{R"({"cmd":"state"})"}, "the layer's flags, reward, pop stack and current game panel"},
                  [](const json&) { return State(); });
  driver.Register("set", {{R"({"cmd":"set","field":F,"value":V})"}, "set one public field of TD_Manager"}, Set);
  driver.Register("save",
                  {{R"({"cmd":"save","property":P[,"set":V]})",
                    R"({"cmd":"save","property":"Token","token":T[,"total":true][,"set":V]})"},
                   "a save-store property through its getter (or setter)"},
                  Save);
  driver.Register("properties", {{R"({"cmd":"properties"})"}, "every save-store property with its type"}, Properties);
  driver.SetStateProvider(State);
  RegisterAdsCommands(driver, world);
}

nlohmann::json LayerState() { return State(); }

}  // namespace app
