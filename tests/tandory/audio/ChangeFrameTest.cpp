/*
 * Steps single frames over an object that carries a changeframe component and compares its local
 * scale before and after. Framed builds that object from JSON through the world's resources, so
 * the world launched in SetUp has to exist first. Each test then reads the scale back once the
 * frame has run.
 */
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "tandory/manager/GameWorldFixture.h"

namespace {

class ChangeFrameTest : public GameWorldFixture {
 protected:
  void SetUp() override { Launch(); }

  // An object made from a prefab description, so the behaviour is found by its type name.
  engine::GameObject& Framed() {
    const nlohmann::json prefab = {{"name", "framed"}, {"components", {{{"type", "changeframe"}}}}};
    engine::GameObject* object = world_->resources().InstantiateJson(prefab, "framed", nullptr);
    EXPECT_NE(object, nullptr);
    return *object;
  }
};

TEST_F(ChangeFrameTest, AScaleOfOneBecomesEightTenthsOthersStay) {
  struct Case {
    engine::Vector3 scale;
    engine::Vector3 expected;
  };
  // Rows three and four show that one axis off by more than the tolerance leaves the whole scale
  // alone: 1.00002 is 0.00002 from one, so the y of exactly 1 stays 1 too.
  const Case cases[] = {
      {{1.0f, 1.0f, 1.0f}, {0.8f, 0.8f, 1.0f}},
      {{1.000004f, 0.999996f, 1.0f}, {0.8f, 0.8f, 1.0f}},  // within 0.00001 of one
      {{1.00002f, 1.0f, 1.0f}, {1.00002f, 1.0f, 1.0f}},
      {{1.0f, 1.0f, 0.5f}, {1.0f, 1.0f, 0.5f}},
      {{0.8f, 0.8f, 1.0f}, {0.8f, 0.8f, 1.0f}},
      {{2.0f, 2.0f, 1.0f}, {2.0f, 2.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale.x << ", " << c.scale.y << ", " << c.scale.z);
    engine::GameObject& object = Framed();
    // The scale has to be in place before the frame runs, because the component changes it during
    // that frame.
    object.transform().SetLocalScale(c.scale);
    Frames(1);
    EXPECT_EQ(object.transform().localScale(), c.expected);
  }
}

TEST_F(ChangeFrameTest, ShrinksAgainWheneverTheScaleReturnsToOne) {
  engine::GameObject& object = Framed();
  Frames(1);
  ASSERT_EQ(object.transform().localScale(), (engine::Vector3{0.8f, 0.8f, 1.0f}));
  object.transform().SetLocalScale(engine::Vector3::one());
  Frames(1);
  EXPECT_EQ(object.transform().localScale(), (engine::Vector3{0.8f, 0.8f, 1.0f}));
}

}  // namespace
