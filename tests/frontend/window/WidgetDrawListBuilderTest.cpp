/*
 * Builds small widget trees in code, turns them into a draw list and checks the vertices, colours
 * and texts that come out. The WidgetScene fixture holds the engine, the builder and the list: a
 * test hangs widgets under a layer, calls Build() and reads the result back in window pixels with
 * y pointing down. Shapes are mostly told apart by vertex colour, compared with the constants of
 * WidgetLook. Widgets stay in the engine for the whole test, so loops over cases hide the last one
 * before they make the next. Two tests ask WidgetLook directly and build no list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/window/WidgetDrawListBuilder.h"
#include "frontend/window/WidgetLook.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace varnhold {
namespace {

using platform::GameObject;
using platform::Vector2;

// Starts inside out, with min at 1e9 and max at -1e9, so the first point folded in sets both
// corners. A box that took no point keeps min above max, which the knob test reads as nothing
// drawn.
struct Box {
    Vector2 min{1e9f, 1e9f};
    Vector2 max{-1e9f, -1e9f};
};

// A 540 x 960 screen: half the reference canvas, so canvas units are two to a pixel.
class WidgetScene : public ::testing::Test {
protected:
    // At this size 400 canvas units are 200 pixels, and the anchor {0.5, 0.5} of the root canvas
    // is pixel (270, 480). The pixel numbers in the tests below follow from these two facts.
    WidgetScene() {
        engine.input().SetScreenSize(540, 960);
        root = &Layer("Canvas", 0);
    }

    // Makes a canvas without a parent, so its sortingOrder ranks it against the other layers. It
    // carries no image or text and adds no vertices of its own.
    GameObject& Layer(const char* name, int order) {
        GameObject& object = engine.CreateGameObject(name);
        object.AddComponent<platform::RectTransform>();
        object.AddComponent<platform::Canvas>().sortingOrder = order;
        return object;
    }

    // Centred on an anchor of the parent, in canvas units.
    GameObject& Widget(const char* name, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size) {
        GameObject& object = engine.CreateGameObject(name, &parent.transform());
        auto& rect = object.AddComponent<platform::RectTransform>();
        // With both anchors on one point the size delta is the widget's full size, not an addition
        // to the size of its parent.
        rect.SetAnchorMin(anchor);
        rect.SetAnchorMax(anchor);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    }

    // The bounds of the vertices of one command's triangles.
    Box BoundsOf(const DrawCommand& command) const {
        Box box;
        // A command names a range of indices, not of vertices, so each corner is looked up through
        // the index list. A vertex shared by two triangles is folded in twice, which does not
        // change the bounds.
        for (uint32_t i = command.first; i < command.first + command.count; ++i) {
            const Vector2 p = list.vertices()[static_cast<size_t>(list.indices()[i])].position;
            box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
            box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
        }
        return box;
    }

    // Empties the list first, so a test can change the scene, build again and compare the counts
    // of the two results.
    void Build() {
        list.Clear();
        builder.Build(engine, list);
    }

    platform::Engine engine;
    // Set in the constructor body, once the engine exists; it points at an object made by that
    // engine.
    GameObject* root = nullptr;
    WidgetDrawListBuilder builder;
    DrawList list;
};

// Widget positions count y upwards and the list counts it downwards. The centre is 150 pixels
// above the bottom edge and half the height is 25 pixels, so the edges lie 125 and 175 pixels up,
// which is 835 and 785 from the top.
TEST_F(WidgetScene, AnImageLandsWhereItsRectangleIsOnTheScreenWithYDown) {
    // 200 x 100 units, centred 300 units above the bottom centre.
    Widget("Panel", *root, {0.5f, 0.0f}, {0, 300}, {200, 100}).AddComponent<platform::Image>();
    Build();
    ASSERT_EQ(list.commands().size(), 1u);
    const Box box = BoundsOf(list.commands()[0]);
    EXPECT_FLOAT_EQ(box.min.x, 220.0f);
    EXPECT_FLOAT_EQ(box.max.x, 320.0f);
    EXPECT_FLOAT_EQ(box.min.y, 960.0f - 175.0f);
    EXPECT_FLOAT_EQ(box.max.y, 960.0f - 125.0f);
    EXPECT_EQ(list.vertices()[0].color, DrawColor::From(WidgetLook::kPanel));
}

// Three ways of being hidden share one scene, and a single command from any of them fails the
// test.
TEST_F(WidgetScene, InactiveObjectsDisabledWidgetsAndHiddenNestedCanvasesDrawNothing) {
    GameObject& hidden = Widget("Hidden", *root, {0.5f, 0.5f}, {0, 0}, {10, 10});
    hidden.AddComponent<platform::Image>();
    Widget("Child Of Hidden", hidden, {0.5f, 0.5f}, {0, 0}, {10, 10}).AddComponent<platform::Image>();
    // The child's own active flag is left alone: it has to vanish because its parent is inactive.
    hidden.SetActive(false);
    Widget("Off", *root, {0.5f, 0.5f}, {0, 0}, {10, 10}).AddComponent<platform::Image>().SetEnabled(false);
    GameObject& nested = Widget("Start Canvas", *root, {0.5f, 0.5f}, {0, 0}, {100, 100});
    nested.AddComponent<platform::Canvas>().SetEnabled(false);
    auto& text =
        Widget("Start Text", nested, {0.5f, 0.5f}, {0, 0}, {100, 100}).AddComponent<platform::Text>();
    // The text must not be empty, or it would draw nothing whatever the state of its canvas.
    text.text = "Fight";
    Build();
    EXPECT_TRUE(list.commands().empty());
}

// The layers are made in the order 5, 9, 0, so a builder that followed creation order would fail.
// One pure colour per layer shows which layer a vertex came from.
TEST_F(WidgetScene, LayersDrawInSortingOrderAndAnOverridingNestedCanvasOnTop) {
    GameObject& top = Layer("Top", 5);
    Widget("On Top", top, {0.5f, 0.5f}, {0, 0}, {10, 10}).AddComponent<platform::Image>().color = {1, 0, 0,
                                                                                                   1};
    GameObject& popup = Widget("Popup", *root, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto& popupCanvas = popup.AddComponent<platform::Canvas>();
    // Without this flag the nested canvas would not be ranked by its own order 9.
    popupCanvas.overrideSorting = true;
    popupCanvas.sortingOrder = 9;
    Widget("In Popup", popup, {0.5f, 0.5f}, {0, 0}, {10, 10}).AddComponent<platform::Image>().color = {0, 0,
                                                                                                       1, 1};
    Widget("Below", *root, {0.5f, 0.5f}, {0, 0}, {10, 10}).AddComponent<platform::Image>().color = {0, 1, 0,
                                                                                                    1};
    Build();
    EXPECT_EQ(builder.layerCount(), 3u);
    // Three plain images of four vertices each, so the layers begin at vertices 0, 4 and 8.
    ASSERT_EQ(list.vertices().size(), 12u);
    // True when the given channel is the one channel above zero: 0 is red, 1 green, 2 blue. It
    // does not ask for full strength, since the look may scale the tint.
    auto only = [](DrawColor c, int channel) {
        const int values[] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i)
            if ((i == channel) != (values[i] > 0)) return false;
        return true;
    };
    EXPECT_TRUE(only(list.vertices()[0].color, 1)) << "the root canvas first";
    EXPECT_TRUE(only(list.vertices()[4].color, 0)) << "then order 5";
    EXPECT_TRUE(only(list.vertices()[8].color, 2)) << "then the popup's order 9";
}

// A page scrolled half out of its viewport (200 x 100 pixels at 170..370, 430..530): nothing below the
// viewport is drawn outside it, a text wholly outside is left out, and what follows the viewport is not cut.
TEST_F(WidgetScene, WhatLiesBelowAViewportIsDrawnOnlyInsideIt) {
    GameObject& viewport = Widget("Viewport", *root, {0.5f, 0.5f}, {0, 0}, {400, 200});
    viewport.AddComponent<platform::RectMask2D>();
    // 150 units up is 75 pixels, so the page covers y 355 to 455 and shares just the strip from
    // 430 to 455 with the viewport. Card and Tower have the same height as the page and are cut at
    // 430.
    GameObject& page = Widget("Page", viewport, {0.5f, 0.5f}, {0, 150}, {400, 200});
    Widget("Card", page, {0.5f, 0.5f}, {-100, 0}, {200, 200}).AddComponent<platform::Image>().sprite =
        "Background/Epic";
    Widget("Tower", page, {0.5f, 0.5f}, {100, 0}, {200, 200}).AddComponent<platform::Image>().sprite =
        "Icon/Tower";
    // 400 units above the viewport's centre in all, which puts it at y 265 to 295, clear of the
    // viewport's top edge at 430.
    auto& gone = Widget("Gone", page, {0.5f, 0.5f}, {0, 250}, {300, 60}).AddComponent<platform::Text>();
    gone.text = "above";
    // Covers y 515 to 535 and so crosses the viewport's lower edge at 530. A text that is partly
    // visible stays whole in the list and carries the clip box with it.
    auto& cut = Widget("Cut", viewport, {0.5f, 0.5f}, {0, -90}, {300, 40}).AddComponent<platform::Text>();
    cut.text = "half";
    Build();
    const DrawClip box{{170, 430}, {370, 530}};
    // Kept for the second build below, which must give these same vertices plus those of one more
    // image.
    const size_t clipped = list.vertices().size();
    ASSERT_GT(clipped, 0u);
    for (const DrawVertex& v : list.vertices())
        EXPECT_TRUE(v.position.x >= box.min.x - 0.01f && v.position.x <= box.max.x + 0.01f &&
                    v.position.y >= box.min.y - 0.01f && v.position.y <= box.max.y + 0.01f)
            << v.position.x << "," << v.position.y;
    ASSERT_EQ(list.textCount(), 1u);
    EXPECT_EQ(list.texts()[0].text, "half");
    EXPECT_TRUE(list.texts()[0].clipped);
    EXPECT_EQ(list.texts()[0].clip, box);

    Widget("After", *root, {0.5f, 0.5f}, {0, 300}, {100, 100}).AddComponent<platform::Image>();
    Build();
    // An uncut image is exactly four vertices. The new one spans y 305 to 355, wholly outside the
    // viewport, so a clip still in force would have removed it.
    ASSERT_EQ(list.vertices().size(), clipped + 4);
    EXPECT_FLOAT_EQ(list.vertices().back().position.y, 355.0f);  // above the viewport, uncut
}

// The anchor is the top centre, so the centre lies 35 pixels below the top edge. The box of 150 x
// 40 pixels then starts at x 270 - 75 = 195 and y 35 - 20 = 15, and font size 56 becomes 28.
TEST_F(WidgetScene, TextsScaleWithTheCanvasAndKeepTheirAlignment) {
    auto& text = Widget("Clock", *root, {0.5f, 1.0f}, {0, -70}, {300, 80}).AddComponent<platform::Text>();
    text.text = "2:54";
    text.fontSize = 56;
    text.alignment = platform::TextAnchor::UpperRight;
    Build();
    ASSERT_EQ(list.textCount(), 1u);
    const DrawText& drawn = list.texts()[0];
    EXPECT_EQ(drawn.text, "2:54");
    EXPECT_EQ(drawn.pixelSize, 28);
    EXPECT_EQ(drawn.alignment, platform::TextAnchor::UpperRight);
    EXPECT_FLOAT_EQ(drawn.min.x, 195.0f);
    EXPECT_FLOAT_EQ(drawn.min.y, 15.0f);
    EXPECT_FLOAT_EQ(drawn.size.x, 150.0f);
}

// Cooldown sweeps and bars show their amount: a quarter sweep covers a quarter of the button's triangles'
// area, a bar at 30 % is filled over 30 % of its width.
TEST_F(WidgetScene, FilledImagesAndSlidersShowTheirAmount) {
    auto& sweep = Widget("Cooldown", *root, {0.5f, 0.5f}, {0, 0}, {200, 200}).AddComponent<platform::Image>();
    sweep.type = platform::Image::Type::Filled;
    sweep.fillMethod = platform::Image::FillMethod::Radial360;
    sweep.SetFillAmount(0.25f);
    GameObject& bar = Widget("HP", *root, {0.5f, 0.5f}, {0, 400}, {400, 40});
    bar.AddComponent<platform::Image>();
    auto& slider = bar.AddComponent<platform::Slider>();
    slider.SetMaxValue(10);
    slider.SetValue(3);
    Build();
    const DrawColor sweepColor = DrawColor::From(WidgetLook::kSweep);
    // The fill colour is looked up by the name of the slider's object, so the name here must match
    // the one given to the widget.
    const DrawColor fillColor = DrawColor::From(WidgetLook::SliderFill("HP"));
    float area = 0;
    Box fill;
    const auto& v = list.vertices();
    const auto& index = list.indices();
    // Walks whole triangles, three indices at a time. Triangles in the sweep's colour add to the
    // area, those in the fill's colour widen the box, and the bar's background is skipped.
    for (size_t i = 0; i + 2 < index.size(); i += 3) {
        const DrawVertex& a = v[static_cast<size_t>(index[i])];
        const Vector2 b = v[static_cast<size_t>(index[i + 1])].position;
        const Vector2 c = v[static_cast<size_t>(index[i + 2])].position;
        if (a.color == sweepColor)
            area += std::fabs((b.x - a.position.x) * (c.y - a.position.y) -
                              (c.x - a.position.x) * (b.y - a.position.y)) *
                    0.5f;
        if (a.color != fillColor) continue;
        for (Vector2 p : {a.position, b, c}) {
            fill.min = {std::min(fill.min.x, p.x), std::min(fill.min.y, p.y)};
            fill.max = {std::max(fill.max.x, p.x), std::max(fill.max.y, p.y)};
        }
    }
    // The sweep's square is 100 x 100 pixels, so a quarter of it is 2500. Overlapping triangles
    // would be counted twice and push the sum over the tolerance.
    EXPECT_NEAR(area, 0.25f * 100.0f * 100.0f, 1.0f);
    EXPECT_NEAR(fill.max.x - fill.min.x, 0.3f * 200.0f, 1e-3f);
}

// A slider's value and a scrollbar's handle fill the bar from the end its direction starts at.
TEST_F(WidgetScene, BarsFillFromTheEndTheirDirectionStartsAt) {
    using Direction = platform::Slider::Direction;
    // The range is measured along the bar's long side: x for the horizontal directions, y for the
    // vertical ones. From bottom to top, 0.3 of 200 pixels starts at the lower end, 380, and
    // reaches up to 320.
    struct Case {
        Direction direction;
        float from, to;  // pixels along the bar, y down
    };
    // 200 x 20 pixels centred at (270, 280), or standing 20 x 200; 0.3 of it filled.
    const Case cases[] = {
        {Direction::LeftToRight, 170, 230},
        {Direction::RightToLeft, 310, 370},
        {Direction::BottomToTop, 320, 380},
        {Direction::TopToBottom, 180, 240},
    };
    for (const bool scrollbar : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << (scrollbar ? "scrollbar " : "slider ") << static_cast<int>(c.direction));
            const bool horizontal =
                c.direction == Direction::LeftToRight || c.direction == Direction::RightToLeft;
            GameObject& bar =
                Widget("HP", *root, {0.5f, 0.5f}, {0, 400}, horizontal ? Vector2{400, 40} : Vector2{40, 400});
            bar.AddComponent<platform::Image>();
            if (scrollbar) {
                auto& handle = bar.AddComponent<platform::Scrollbar>();
                // The cast relies on both Direction enums listing their values in the same order.
                handle.direction = static_cast<platform::Scrollbar::Direction>(c.direction);
                // A handle of size 0.3 at value 0 covers the same stretch as a slider at 3 of 10,
                // so both widgets share one table.
                handle.SetSize(0.3f);
                handle.SetValue(0.0f);
            } else {
                auto& slider = bar.AddComponent<platform::Slider>();
                slider.direction = c.direction;
                slider.SetMaxValue(10);
                slider.SetValue(3);
            }
            Build();
            const DrawColor fillColor = DrawColor::From(WidgetLook::SliderFill("HP"));
            Box fill;
            for (const DrawVertex& v : list.vertices()) {
                if (v.color != fillColor) continue;
                fill.min = {std::min(fill.min.x, v.position.x), std::min(fill.min.y, v.position.y)};
                fill.max = {std::max(fill.max.x, v.position.x), std::max(fill.max.y, v.position.y)};
            }
            EXPECT_NEAR(horizontal ? fill.min.x : fill.min.y, c.from, 3.0f);  // a pill sits a little inside
            EXPECT_NEAR(horizontal ? fill.max.x : fill.max.y, c.to, 3.0f);
            // Hides this bar, or its fill would widen the box of the next case.
            bar.SetActive(false);
        }
}

// A slider the player moves gets a knob at its value, kept inside the track's rounded ends; a switch's knob
// sits within its track. Value bars (not interactable) have none.
TEST_F(WidgetScene, MovableFramedSlidersDrawAKnobAtTheirValue) {
    // The knob's expected place and size for each kind of slider. The switch is 80 x 30 pixels, so
    // its track ends at x 310; its knob centre sits 15 pixels, half the height, inside that end,
    // and radius 12 leaves a rim of 3.
    struct Case {
        const char* name;
        Vector2 size;  // canvas units, two to a pixel
        bool wholeNumbers;
        bool interactable;
        float value;
        float centreX;  // pixels; the track spans 270 -/+ size.x / 4
        // Zero stands for no knob at all, and centreX is then not read.
        float radius;
    };
    const Case cases[] = {
        {"volume at half", {400, 40}, false, true, 0.5f, 270.0f, 13.0f},
        {"volume at zero: the knob stays on the track", {400, 40}, false, true, 0.0f, 170.0f + 13.0f, 13.0f},
        {"switch on: inside its right end", {160, 60}, true, true, 1.0f, 310.0f - 15.0f, 12.0f},
        {"value bar", {400, 40}, false, false, 0.5f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& bar = Widget("Volume", *root, {0.5f, 0.5f}, {0, 0}, c.size);
        bar.AddComponent<platform::Image>().sprite = "UI/Bar/Field";
        auto& slider = bar.AddComponent<platform::Slider>();
        slider.SetWholeNumbers(c.wholeNumbers);
        slider.SetValue(c.value);
        slider.interactable = c.interactable;
        Build();
        const DrawColor knob = DrawColor::From(WidgetLook::kKnob);
        Box drawn;
        for (const DrawVertex& v : list.vertices()) {
            if (v.color != knob) continue;
            drawn.min = {std::min(drawn.min.x, v.position.x), std::min(drawn.min.y, v.position.y)};
            drawn.max = {std::max(drawn.max.x, v.position.x), std::max(drawn.max.y, v.position.y)};
        }
        // No vertex had the knob's colour, so the box must still be inside out.
        if (c.radius == 0.0f) {
            EXPECT_GT(drawn.min.x, drawn.max.x) << "no knob";
        } else {
            EXPECT_NEAR((drawn.min.x + drawn.max.x) * 0.5f, c.centreX, 0.5f);
            EXPECT_NEAR((drawn.max.x - drawn.min.x) * 0.5f, c.radius, 0.5f);
            EXPECT_NEAR((drawn.min.y + drawn.max.y) * 0.5f, 480.0f, 0.5f);
        }
        bar.SetActive(false);
    }
}

// Follows one field through three states: empty and idle, focused with typed text, and idle again
// with the text kept. The caret is a bar added to the end of the drawn string, so it shows up in
// the list's text itself.
TEST_F(WidgetScene, AFocusedInputFieldShowsItsTextWithACaret) {
    GameObject& object = Widget("Name", *root, {0.5f, 0.5f}, {0, 0}, {400, 100});
    auto& field = object.AddComponent<platform::InputField>();
    auto& shown = Widget("Text", object, {0.5f, 0.5f}, {0, 0}, {400, 100}).AddComponent<platform::Text>();
    // Links the field to the child text that displays it.
    field.textComponent = &shown;
    Build();
    EXPECT_EQ(list.textCount(), 0u) << "empty and not focused: nothing";
    field.ActivateInputField();
    field.AppendText("Zoë");
    Build();
    ASSERT_EQ(list.textCount(), 1u);
    EXPECT_EQ(list.texts()[0].text, "Zoë|");
    field.DeactivateInputField();
    Build();
    EXPECT_EQ(list.texts()[0].text, "Zoë");
}

// Names that have no drawing of their own are sorted by their prefix: an unknown icon falls back
// to a disc, an unknown banner to a rectangle. Backgrounds differ in colour by rarity.
TEST(WidgetLook, SpriteNamesWithoutAnIconBecomeRarityColoursAndPlainShapes) {
    const WidgetLook::Look epic = WidgetLook::ForSprite("Background/Epic");
    EXPECT_EQ(epic.shape, WidgetLook::Shape::Rect);
    EXPECT_NE(DrawColor::From(epic.color), DrawColor::From(WidgetLook::ForSprite("Background/Normal").color));
    EXPECT_EQ(WidgetLook::ForSprite("Icon/NoSuchIcon").shape, WidgetLook::Shape::Disc);
    EXPECT_EQ(WidgetLook::ForSprite("Banner/NoSuchPicture").shape, WidgetLook::Shape::Rect);
}

// No sprite shows letters: known ones are drawn icons, unknown ones a plain shape.
TEST_F(WidgetScene, IconsAreDrawnShapesWithoutLetters) {
    for (const char* sprite : {"Mob/Icon/Militia", "Skill/Icon", "Icon/Coin", "Icon/NoSuchIcon"}) {
        list.Clear();
        GameObject& icon = Widget(sprite, *root, {0.5f, 0.5f}, {0, 0}, {120, 120});
        icon.AddComponent<platform::Image>().sprite = sprite;
        Build();
        EXPECT_EQ(list.textCount(), 0u) << sprite;
        EXPECT_GT(list.triangleCount(), 0u) << sprite;
        // Hidden so that the triangles counted for the next sprite are its own.
        icon.SetActive(false);
    }
}

// The second argument of ForImage says whether the image belongs to a button. The image's own
// colour multiplies the look's colour channel by channel, alpha included, so half-transparent
// black leaves black at half the panel's alpha.
TEST(WidgetLook, ButtonsAndSweepsDifferFromPanelsAndTakeTheImageTint) {
    platform::Engine engine;
    auto& image = engine.CreateGameObject("Plain").AddComponent<platform::Image>();
    EXPECT_EQ(DrawColor::From(WidgetLook::ForImage(image, true).color), DrawColor::From(WidgetLook::kButton));
    image.color = {0, 0, 0, 0.5f};
    EXPECT_EQ(DrawColor::From(WidgetLook::ForImage(image, false).color),
              DrawColor::From({0, 0, 0, WidgetLook::kPanel.a * 0.5f}));
    // Back to white, which leaves the look's colour unchanged, so the sweep colour can be compared
    // directly.
    image.color = platform::Color::white();
    image.type = platform::Image::Type::Filled;
    EXPECT_EQ(DrawColor::From(WidgetLook::ForImage(image, false).color), DrawColor::From(WidgetLook::kSweep));
}

}  // namespace
}  // namespace varnhold
