/*
 * Checks that each of four setters changes one color channel and leaves the other three, in each
 * of its three forms: on a color value, on a sprite and on an image.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "util/ColorExtension.h"

using namespace varnhold::platform;
namespace cx = varnhold::ColorExtension;

TEST(ColorExtension, EachSetterReplacesOnlyItsChannelInAllForms) {
    const Color start{0.1f, 0.2f, 0.3f, 0.4f};
    // The three pointer types pick the overload, which is how one name such as cx::SetR can fill
    // three fields of a row.
    struct Case {
        Color (*onValue)(Color, float);
        void (*onSprite)(SpriteRenderer&, float);
        Image& (*onImage)(Image&, float);
        Color expected;
    };
    const Case cases[] = {
        {cx::SetAlpha, cx::SetAlpha, cx::SetAlpha, {0.1f, 0.2f, 0.3f, 0.9f}},
        {cx::SetR, cx::SetR, cx::SetR, {0.9f, 0.2f, 0.3f, 0.4f}},
        {cx::SetG, cx::SetG, cx::SetG, {0.1f, 0.9f, 0.3f, 0.4f}},
        {cx::SetB, cx::SetB, cx::SetB, {0.1f, 0.2f, 0.9f, 0.4f}},
    };
    Engine engine;
    GameObject& object = engine.CreateGameObject("widget");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    auto& image = object.AddComponent<Image>();
    for (const Case& c : cases) {
        const Color value = start;
        EXPECT_EQ(c.onValue(value, 0.9f), c.expected);
        EXPECT_EQ(value, start);  // the value form returns a copy

        // The sprite and image serve all the cases, so the color starts afresh; otherwise the 0.9
        // alpha of the first row would show up in the second.
        sprite.color = start;
        c.onSprite(sprite, 0.9f);
        EXPECT_EQ(sprite.color, c.expected);

        image.color = start;
        // Equal addresses show that the image form returns the image it was given.
        EXPECT_EQ(&c.onImage(image, 0.9f), &image);
        EXPECT_EQ(image.color, c.expected);
    }
}
