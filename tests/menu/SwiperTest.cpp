/*
 * Sends presses, moves and releases through the engine's input to a swiper over three pages, then
 * checks where the strip, the page content and the cursor come to rest. The scene is built from
 * the layout text, and its widgets are found by name and wired together by hand. A drag has no
 * direction until it passes 5 px; after that it either moves the strip, turning one page at most,
 * or scrolls the content of the page it began on. Resting positions are read only after Settle(),
 * since a release leaves a turn or a glide still to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/CategoriesCursor.h"
#include "menu/CategoryTower.h"
#include "menu/Swiper.h"
#include "platform/input/EngineWithInput.h"
#include "platform/ui/Text.h"
#include "scenes/MenuSceneLoader.h"
#include "scenes/MenuSceneText.h"
#include "scenes/WidgetLookup.h"
#include "scenes/WidgetTreeBuilder.h"

namespace varnhold::testing {
namespace {

using platform::GameObject;
using platform::Vector2;

// Three pages side by side on a strip under a swiper that fills the screen, with one label per page.
const std::string kPages = MenuSceneText(R"(
    {"name": "Pages", "rect": {"fill": true}, "canvas": {"sortingOrder": 3}, "children": [
      {"name": "labels", "rect": {"size": [1080, 80]}, "children": [
        {"name": "cursor", "rect": {"position": [-300, 0], "size": [200, 80]}},
        {"name": "label0", "rect": {"position": [-300, 0], "size": [200, 80]}, "text": {"text": "A", "fontSize": 30}},
        {"name": "label1", "rect": {"position": [0, 0], "size": [200, 80]}, "text": {"text": "B", "fontSize": 30}},
        {"name": "label2", "rect": {"position": [300, 0], "size": [200, 80]}, "text": {"text": "C", "fontSize": 30}}]},
      {"name": "swiper", "rect": {"fill": true}, "image": {"color": "#00000000"}, "children": [
        {"name": "strip", "rect": {"size": [1080, 1920]}, "children": [
          {"name": "page0", "rect": {"position": [0, 0], "size": [1080, 1920]},
           "children": [{"name": "content0", "rect": {"fill": true}}]},
          {"name": "page1", "rect": {"position": [1080, 0], "size": [1080, 1920]},
           "children": [{"name": "content1", "rect": {"fill": true}}]},
          {"name": "page2", "rect": {"position": [2160, 0], "size": [1080, 1920]},
           "children": [{"name": "content2", "rect": {"fill": true}}]}]}]}
    ]}
)");

// Pages are 1080 px wide and side by side, so the strip rests at -1080 times the page index: 0,
// -1080 or -2160. The labels stand 300 px apart from -300, and the cursor moves between those
// places.
struct SwipedPages : platform::testing::EngineWithInput {
    GameObject* window = nullptr;
    Swiper* swiper = nullptr;
    CategoriesCursor* cursor = nullptr;
    std::vector<CategoryTower*> pages;

    SwipedPages() {
        auto loaded = MenuSceneLoader::LoadText(kPages, "menu_scene.json");
        EXPECT_TRUE(loaded.layout.has_value()) << loaded.error;
        // An ASSERT macro cannot be used in a constructor, so a failed load is reported above and
        // leaves the pointers null. Each test therefore checks `swiper` before it uses the
        // fixture.
        if (!loaded) return;
        window = &WidgetTreeBuilder::Build(engine, loaded.layout->windows[0],
                                           engine.CreateGameObject("Menu").transform());
        swiper = &WidgetLookup::Find(*window, "swiper")->AddComponent<Swiper>();
        swiper->content = &WidgetLookup::Find(*window, "strip")->transform();
        cursor = &WidgetLookup::Find(*window, "cursor")->AddComponent<CategoriesCursor>();
        cursor->swiper = swiper;
        cursor->currentCategory = platform::Color::red();
        swiper->cursor = cursor;
        // Page, panel and label are added under the same index, so the swiper's current panel also
        // picks the right label.
        for (int i = 0; i < 3; ++i) {
            auto& page =
                WidgetLookup::Find(*window, "page" + std::to_string(i))->AddComponent<CategoryTower>();
            // The content's y may run from -300 to 300; the cases below change the top where they
            // need a nearer stop.
            page.topBorderScroll = 300.0f;
            page.lowerBorderScroll = -300.0f;
            pages.push_back(&page);
            swiper->panels.push_back(&page);
            cursor->categories.push_back(
                WidgetLookup::Get<platform::Text>(*window, "label" + std::to_string(i)));
        }
    }

    // Presses in the middle of the screen, moves by each offset in turn (from the press) and lets go. The
    // drag begins at the first move that leaves the press by more than 5 px; what follows it counts.
    void Drag(const std::vector<Vector2>& offsets) {
        const Vector2 press{540.0f, 960.0f};
        input.PointerDown(press);
        // A frame after each event lets the swiper see the press, every move and the release one
        // by one, instead of only the last position.
        Frame();
        for (Vector2 offset : offsets) {
            input.PointerMove(press + offset);
            Frame();
        }
        // The release happens at the last offset, so `offsets` must hold at least one entry.
        input.PointerUp(press + offsets.back());
        Frame();
    }
    // Long enough for a page turn or a glide to finish, in frames of the usual length.
    void Settle() { engine.Advance(0.7, 1.0 / 60.0); }
    float StripX() const { return swiper->content->localPosition().x; }
    float ContentY(int page) const { return pages[static_cast<size_t>(page)]->content()->localPosition().y; }
};

TEST(Swiper, DragsTakeADirectionPastFivePixelsThenScrollWithAGlideOrTurnOnePageAndSnapBackAtTheEnds) {
    struct Case {
        const char* what;
        int startPage;
        float top;  // the page's highest scroll
        std::vector<Vector2> moves;
        int page;
        float stripX;
        float contentY;
    };
    // The move that settles the direction adds no scroll, later moves do, and the release adds a
    // glide of 50. So {6, 6} then {12, 12} gives 6 + 50 = 56, and 10 then 110 gives 100 + 50 =
    // 150, or 120 where that is the top. Downwards, -10 then -290 gives -280 - 50 = -330, which
    // stops at -300.
    const Case cases[] = {
        {"4 px each way: below the threshold, nothing moves", 0, 300, {{2, 2}, {4, 4}}, 0, 0, 0},
        {"left by 200: the next page", 0, 300, {{-100, 0}, {-200, 0}}, 1, -1080, 0},
        {"right by 200: the page before", 1, 300, {{100, 0}, {200, 0}}, 0, 0, 0},
        {"right on the first page snaps back to it", 0, 300, {{100, 0}, {250, 0}}, 0, 0, 0},
        {"left on the last page snaps back to it", 2, 300, {{-100, 0}, {-250, 0}}, 2, -2160, 0},
        {"6 px both ways: vertical wins the tie, scrolls and glides on 50",
         0,
         300,
         {{6, 6}, {12, 12}},
         0,
         0,
         56},
        {"up by 100, glide 50 more", 0, 300, {{0, 10}, {0, 110}}, 0, 0, 150},
        {"up past the top: the glide stops at the top", 0, 120, {{0, 10}, {0, 110}}, 0, 0, 120},
        {"down past the lowest: the glide stops there", 0, 300, {{0, -10}, {0, -290}}, 0, 0, -300},
    };
    for (const Case& c : cases) {
        SwipedPages fixture;
        ASSERT_NE(fixture.swiper, nullptr);
        fixture.swiper->MoveToSelectPanel(c.startPage);
        // The move to the start page must be over before the press, or the drag would begin on a
        // strip still in motion.
        fixture.Settle();
        for (CategoryTower* page : fixture.pages) page->topBorderScroll = c.top;
        fixture.Drag(c.moves);
        // Read before settling: the release itself ends the gesture, even while the glide or turn
        // is still running.
        EXPECT_EQ(fixture.swiper->typeScroll, TypeScroll::None) << c.what;
        fixture.Settle();
        EXPECT_EQ(fixture.swiper->idCurrentPanel, c.page) << c.what;
        EXPECT_NEAR(fixture.StripX(), c.stripX, 0.01f) << c.what;
        // The start page is the one under the finger, so its content is checked even when the drag
        // turned to another page.
        EXPECT_NEAR(fixture.ContentY(c.startPage), c.contentY, 0.01f) << c.what;
        // The cursor follows the page it turns to, and only that page's label is lit.
        EXPECT_NEAR(fixture.cursor->transform().localPosition().x,
                    -300.0f + 300.0f * static_cast<float>(c.page), 0.01f)
            << c.what;
        EXPECT_EQ(fixture.cursor->categories[static_cast<size_t>(c.page)]->color, platform::Color::red())
            << c.what;
    }
}

TEST(Swiper, TheStripFollowsTheFingerDuringAHorizontalDragAndATapOnAPageDoesNothing) {
    SwipedPages fixture;
    ASSERT_NE(fixture.swiper, nullptr);
    fixture.input.PointerDown({540, 960});
    fixture.Frame();
    // 10 px sideways against 2 px in height makes the drag horizontal. The strip counts from this
    // point, so moving on from 530 to 430 shifts it by -100 and not by the -110 measured from the
    // press.
    fixture.input.PointerMove({530, 962});
    fixture.Frame();
    EXPECT_EQ(fixture.swiper->typeScroll, TypeScroll::Horizontal);
    // The height changes by another 28 px here, but the direction is already settled, so the page
    // must not scroll.
    fixture.input.PointerMove({430, 990});
    fixture.Frame();
    EXPECT_NEAR(fixture.StripX(), -100.0f, 0.01f);
    EXPECT_NEAR(fixture.ContentY(0), 0.0f, 0.01f);  // a horizontal drag leaves the page's scroll alone
    fixture.input.PointerUp({430, 990});
    fixture.Frame();
    fixture.Settle();
    EXPECT_EQ(fixture.swiper->idCurrentPanel, 1);

    // The strip now rests on page 1, so a tap that wrongly turned or reset the page would show as
    // an index other than 1 or a strip away from -1080.
    fixture.Drag({{0, 0}});  // a press and release in place
    fixture.Settle();
    EXPECT_EQ(fixture.swiper->idCurrentPanel, 1);
    EXPECT_NEAR(fixture.StripX(), -1080.0f, 0.01f);
}

}  // namespace
}  // namespace varnhold::testing
