/*
 * Measures the battle screen at two phone shapes and checks that nothing covers anything it should
 * not. Widgets are reduced to pixel rectangles and tested for overlap and for staying on the
 * screen. The extremes of the top row and of the unit buttons then bound where the bars may lie.
 * Finally the bars' own edges become the limits between which the projected castles and tower
 * places must fall.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SceneDevice.h"
#include "battle/BattleController.h"
#include "battle/Castle.h"
#include "battle/entities/MobIconInGame.h"
#include "battle/entities/UnitButtons.h"
#include "battle/setup/GameBootstrap.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace varnhold::testing {
namespace {

// A screen rectangle in pixels, origin bottom-left.
struct Box {
    float left, bottom, right, top;
    // The comparisons are strict, so boxes that merely touch do not overlap: 0 to 10 and 10 to 20
    // give 10 < 10, which is false.
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    // The edges count as inside, so a widget may sit flush with the border of the screen.
    bool Inside(float width, float height) const {
        return left >= 0 && bottom >= 0 && right <= width && top <= height;
    }
};

// Uses the corners as they are for pixels and takes two opposite ones, which describes the widget
// fully only while it is not rotated.
Box BoxOf(const platform::GameObject& object) {
    const auto c = object.GetComponent<platform::RectTransform>()->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// A missing object is reported here without stopping the test. The zero box returned for it passes
// both Inside and Overlaps, so this expectation is the one that reveals the missing name.
Box Named(const platform::Engine& engine, const char* name) {
    const platform::GameObject* object = engine.Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? BoxOf(*object) : Box{};
}

// The battle screen at both phone shapes: the widgets of the top and bottom rows stay on the screen and
// apart, and the field between them shows both castles and all twelve places.
TEST(BattleScreenLayout, AtNineBySixteenAndNineByNineteenAndAHalfNothingOverlapsAndTheWholeFieldShows) {
    // At a width of 1080, a height of 1920 gives 9:16 and 2340 gives 9:19.5. Each shape gets its
    // own device, so no layout carries over.
    for (const int height : {1920, 2340}) {
        SCOPED_TRACE(height);
        SceneDevice device;
        device.StartMenu();
        device.StartBattle(BattleType::PvE);
        // The size changes after the scene has been built; the frame that follows lets the layout
        // settle before anything is measured.
        device.engine.input().SetScreenSize(1080, height);
        device.Frame();
        const platform::Engine& engine = device.engine;
        const float h = static_cast<float>(height);

        const std::vector<const char*> top{"Enemy Lvl Panel", "Enemy Name", "Battle Timer Panel",
                                           "Enemy Skill"};
        std::vector<Box> boxes;
        for (const char* name : top) boxes.push_back(Named(engine, name));
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(boxes[i].Inside(1080, h)) << top[i];
            // Starting at i + 1 tests each pair once and never a box against itself: six pairs for
            // the four widgets.
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << top[i] << " and " << top[j];
        }
        // Both start at the opposite extreme, so the first box replaces them. Afterwards they hold
        // the lowest bottom and the highest top of the row.
        float topRowBottom = h;
        float topRowTop = 0;
        for (const Box& box : boxes) {
            topRowBottom = std::min(topRowBottom, box.bottom);
            topRowTop = std::max(topRowTop, box.top);
        }
        // The highest widget must end within 40 pixels of the edge, which means above 1880 on the
        // 1920 screen.
        EXPECT_GT(topRowTop, h - 40.0f) << "the top row keeps to the top edge";
        const Box enemyBars = BoxOf(engine.Find("Enemy Bars")->transform().Find("MP")->gameObject());
        EXPECT_LT(enemyBars.top, topRowBottom) << "the opponent's bars sit below the top row";

        // Each unit button: its level and mana badges and its cooldown digits apart, all on the screen.
        float buttonsTop = 0;
        float buttonsBottom = h;
        // Badges are compared only within their own button, while the highest top and lowest
        // bottom are gathered over all the buttons for the checks after the loop.
        for (const auto& icon : device.bootstrap()->unitButtons->mobsIcons) {
            const Box button = BoxOf(icon->gameObject());
            const Box level = BoxOf(*icon->levelObj);
            const Box mana = BoxOf(icon->manaObject->gameObject());
            const Box cooldown = BoxOf(icon->cooldownText->gameObject());
            EXPECT_TRUE(button.Inside(1080, h));
            EXPECT_FALSE(level.Overlaps(mana));
            EXPECT_FALSE(level.Overlaps(cooldown));
            EXPECT_FALSE(mana.Overlaps(cooldown));
            buttonsTop = std::max(buttonsTop, button.top);
            buttonsBottom = std::min(buttonsBottom, button.bottom);
        }
        EXPECT_LT(buttonsBottom, 40.0f) << "the unit buttons keep to the bottom edge";
        const Box selfHp = BoxOf(engine.Find("Self Bars")->transform().Find("HP")->gameObject());
        EXPECT_GT(BoxOf(engine.Find("Self Bars")->transform().Find("MP")->gameObject()).bottom, buttonsTop);

        // The field: the castles' tops and feet and every place between the two rows of widgets.
        const platform::Camera& camera = *platform::Camera::main(engine);
        // A positive z means the point lies in front of the camera; without that check, a point
        // behind it could still project to plausible pixels. The vertical limits are the inner
        // edges of the two sets of bars, not the screen edges.
        const auto seen = [&](platform::Vector3 world, const std::string& what) {
            const platform::Vector3 at = camera.WorldToScreenPoint(world);
            EXPECT_GT(at.z, 0.0f) << what;
            EXPECT_GE(at.x, 0.0f) << what;
            EXPECT_LE(at.x, 1080.0f) << what;
            EXPECT_GT(at.y, selfHp.top) << what << " is under the own bars";
            EXPECT_LT(at.y, enemyBars.bottom) << what << " is under the opponent's bars";
        };
        const GameBootstrap& b = *device.bootstrap();
        constexpr float kCastleHeight = 3.4f;  // to the flag tops; up is -z
        for (const auto* castle : {&b.battleController->selfCastle, &b.battleController->enemyCastle}) {
            const platform::Vector3 foot = (*castle)->transform().position();
            seen(foot, "a castle's foot");
            // Subtracting raises the point because up is -z: a foot at z 0 has its top at -3.4.
            seen({foot.x, foot.y, foot.z - kCastleHeight}, "a castle's top");
        }
        for (const TowerPlaces* row : {&b.firstPlayerTowerPos, &b.secondPlayerTowerPos})
            for (const auto& place : *row) seen(place->position(), "a tower place");
    }
}

}  // namespace
}  // namespace varnhold::testing
