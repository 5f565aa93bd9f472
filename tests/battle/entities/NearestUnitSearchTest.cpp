/*
 * Holds the nearest-unit search to one rule: the smallest distance wins, and equal distances go to
 * the unit earlier in the list. The first two tests search again and again while units move, die,
 * join or change places, so an answer from outdated positions shows up. The last one compares the
 * search over 100 units with a plain scan written out below. After a Destroy the tests step the
 * engine before they search again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/entities/NearestUnitSearch.h"
#include "platform/core/Engine.h"
#include "platform/random/Random.h"

namespace varnhold {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vector3;

// Units under one parent, as a battle's are: the search keeps their positions between searches and must
// notice every move, death and change of the list.
class NearestUnitSearchTest : public ::testing::Test {
protected:
    GameObject& Unit(Vector3 at) {
        GameObject& unit = engine.CreateGameObject("unit", &root);
        unit.transform().SetLocalPosition(at);
        // The list holds references, and a destroyed unit stays in it as an entry that reads as
        // false.
        units.emplace_back(&unit);
        return unit;
    }
    GameObject* Nearest(Vector3 from) { return search->Nearest(units, from).Get(); }

    platform::Engine engine;
    // Taken from the engine, as is the search below, so the engine has to be declared before both.
    platform::Transform& root = engine.CreateGameObject("units").transform();
    std::shared_ptr<NearestUnitSearch> search = NearestUnitSearch::Of(engine);
    std::vector<Ref<GameObject>> units;
};

TEST_F(NearestUnitSearchTest, FollowsMovesDeathsAndChangesOfTheList) {
    GameObject& a = Unit({4, 0, 0});
    GameObject& b = Unit({-4, 0, 0});
    EXPECT_EQ(Nearest({0, 0, 0}), &a) << "equally near: the earlier in the list";
    EXPECT_EQ(Nearest({-1, 0, 0}), &b);
    // From -1 the moved unit is now 11 away and the other 5; with the old position, 3 away, it
    // would still win.
    b.transform().SetLocalPosition({10, 0, 0});
    EXPECT_EQ(Nearest({-1, 0, 0}), &a) << "a unit moved since the last search";
    // No unit's local position changes here, only where they all stand in the world.
    root.SetLocalPosition({0, 100, 0});
    EXPECT_EQ(Nearest({10, 100, 0}), &b) << "the parent moved, and every unit with it";
    engine.Destroy(&b);
    engine.Step(0.02);
    EXPECT_EQ(Nearest({10, 100, 0}), &a) << "a dead unit is skipped";
    GameObject& c = Unit({9, 0, 0});
    EXPECT_EQ(Nearest({10, 100, 0}), &c) << "a unit added to the list";
    // Puts the new unit first and the old one last, with the dead entry between them. Both then
    // stand at the same point, so only the order decides.
    std::swap(units.front(), units.back());
    c.transform().SetLocalPosition({4, 0, 0});
    EXPECT_EQ(Nearest({0, 100, 0}), &c) << "a reordered list: ties go to the new earlier unit";
    units.clear();
    EXPECT_EQ(Nearest({0, 0, 0}), nullptr);
}

TEST_F(NearestUnitSearchTest, TwoListsAndUnitsAtTheTopOfTheHierarchy) {
    GameObject& mine = Unit({1, 0, 0});
    std::vector<Ref<GameObject>> others;
    GameObject& loose = engine.CreateGameObject("loose");
    loose.transform().SetLocalPosition({2, 0, 0});
    others.emplace_back(&loose);
    EXPECT_EQ(Nearest({0, 0, 0}), &mine);
    // The second list is searched right after the first, and neither answer may come from the
    // other's positions.
    EXPECT_EQ(search->Nearest(others, {0, 0, 0}).Get(), &loose);
    loose.transform().SetLocalPosition({-9, 0, 0});
    GameObject& near = engine.CreateGameObject("near");
    near.transform().SetLocalPosition({-1, 0, 0});
    others.emplace_back(&near);
    // Now 1 away against 7 for the other. At its former place, x = 2, it would be 10 away and
    // lose.
    EXPECT_EQ(search->Nearest(others, {-8, 0, 0}).Get(), &loose) << "an object without parent is read afresh";
    EXPECT_EQ(NearestUnitSearch::Of(engine), search) << "one search per engine";
}

// The plain rule: scanned in list order, a later unit wins only when strictly nearer.
GameObject* FirstNearest(const std::vector<Ref<GameObject>>& units, Vector3 from) {
    GameObject* best = nullptr;
    float bestDistance = 0;
    for (const auto& unit : units) {
        if (!unit) continue;
        const float d = Vector3::Distance(from, unit->transform().position());
        // A strict comparison keeps the earlier unit on a tie; with <= the last one would win.
        if (best == nullptr || d < bestDistance) best = unit.Get(), bestDistance = d;
    }
    return best;
}

// Long lists are searched through a grid: the answer stays that of the plain scan, ties on a lattice and
// searches from far outside the crowd included.
TEST_F(NearestUnitSearchTest, ALongListGivesThePlainScansAnswer) {
    // A lattice of ten columns 1 apart and six rows 2 apart: unit 23 stands at (3, 4).
    for (int i = 0; i < 60; ++i) Unit({static_cast<float>(i % 10), static_cast<float>(i / 10) * 2.0f, 0});
    // The fixed seed gives the same crowd and the same searches on every run.
    platform::Random random(7);
    for (int i = 0; i < 40; ++i)
        Unit({random.Range(-3.0f, 12.0f), random.Range(-4.0f, 15.0f), random.Range(-1.0f, 1.0f)});
    // The first point lies between four lattice units at equal distance, of which unit 14 at (4,
    // 2) is the earliest.
    const std::vector<Vector3> from = {{4.5f, 3.0f, 0}, {4.5f, 1.0f, 0}, {0, 0, 0},  {-50, -50, 0},
                                       {200, 7, 3},     {5, 5, -40},     {9, 10, 0}, {3.25f, 6.5f, 0.5f}};
    for (const Vector3 f : from) EXPECT_EQ(Nearest(f), FirstNearest(units, f)) << f.x << " " << f.y;
    for (int i = 0; i < 300; ++i) {
        // The range reaches beyond the crowd on each side, so some searches start outside it.
        const Vector3 f(random.Range(-5.0f, 14.0f), random.Range(-6.0f, 17.0f), 0);
        ASSERT_EQ(Nearest(f), FirstNearest(units, f)) << f.x << " " << f.y;
    }
    engine.Destroy(units[3].Get());
    engine.Step(0.02);
    EXPECT_EQ(Nearest({3, 0, 0}), FirstNearest(units, {3, 0, 0})) << "a dead unit is left out";
    // Units 2 and 4 are both 1 away from the gap that unit 3 left, and the earlier one wins.
    EXPECT_EQ(Nearest({3, 0, 0}), units[2].Get());
}

}  // namespace
}  // namespace varnhold
