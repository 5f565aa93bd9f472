/*
 * Builds a model from two parts and compares each resulting child with the part it came from, by
 * index.
 */
#include <gtest/gtest.h>

#include "battle/ModelPartBuilder.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace varnhold::testing {
namespace {

TEST(ModelPartBuilderTest, EachPartBecomesANamedChildDrawnWithItsShapeColourSizeAndOffset) {
    platform::Engine engine;
    // Makes this engine the current one for the length of the test.
    platform::Engine::Scope scope{engine};
    platform::GameObject& parent = engine.CreateGameObject("model");
    const std::vector<ModelPart> parts = {
        {ModelShape::Box, platform::Color(1, 0, 0, 1), {1, 2, 3}, {0, 1, 0}},
        {ModelShape::Cone, platform::Color(0, 0, 1, 1), {0.5f, 0.5f, 0.5f}, {0, 2.5f, 0}},
    };
    ModelPartBuilder::AddParts(parent, parts);
    // Stops here on a wrong count, since the loop fetches children 0 and 1 without checking.
    ASSERT_EQ(parent.transform().childCount(), 2);
    const char* names[] = {"Part 0", "Part 1"};
    const char* shapes[] = {"box", "cone"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        platform::GameObject& child = parent.transform().GetChild(i)->gameObject();
        EXPECT_EQ(child.name, names[i]);
        EXPECT_EQ(child.transform().localPosition(), parts[i].offset);
        EXPECT_EQ(child.transform().localScale(), parts[i].size);
        const auto* renderer = child.GetComponent<platform::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // The shape can be read back through the material's name, so a box part yields "box" and a
        // cone part "cone".
        EXPECT_EQ(renderer->material.name, shapes[i]);
        EXPECT_EQ(renderer->material.color, parts[i].color);
    }
}

}  // namespace
}  // namespace varnhold::testing
