#include "Tandory/UI/changeframe.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace Tandory::UI {

namespace {
// Scales this close to one count as one; float arithmetic rarely lands on it exactly.
constexpr float kSameScale = 0.00001f;
}  // namespace

void changeframe::Update() {
  engine::RectTransform& rect = transform();
  const engine::Vector3 offset = rect.localScale() - engine::Vector3::one();
  const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
  if (distance < kSameScale) rect.SetLocalScale({0.8f, 0.8f, 1.0f});
}

}  // namespace Tandory::UI
