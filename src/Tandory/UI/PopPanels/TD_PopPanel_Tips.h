#pragma once

#include "engine/assets/Bindings.h"
#include "engine/core/Behaviour.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace Tandory {

// A short message toast over the layer, shown for TD_Manager::time_Tips
// seconds. Not a pop of the UI manager: it skips the queue and the guides.
class TD_PopPanel_Tips : public engine::Behaviour, public engine::Bindable {
 public:
  void OnEnter();
  void OnExit();

  // Its own child and its own group, bound at creation; they die with it.
  engine::Text* text_content = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;

  void BindFields(engine::Bindings& bindings) override;

 protected:
  void Awake() override;

 private:
  engine::Routine AutoClose();
};

}  // namespace Tandory
