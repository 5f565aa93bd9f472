#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/entities/NearestUnitSearch.h"
#include "platform/core/Engine.h"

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
        units.emplace_back(&unit);
        return unit;
    }
    GameObject* Nearest(Vector3 from) { return search->Nearest(units, from).Get(); }

    platform::Engine engine;
    platform::Transform& root = engine.CreateGameObject("units").transform();
    std::shared_ptr<NearestUnitSearch> search = NearestUnitSearch::Of(engine);
    std::vector<Ref<GameObject>> units;
};

TEST_F(NearestUnitSearchTest, FollowsMovesDeathsAndChangesOfTheList) {
    GameObject& a = Unit({4, 0, 0});
    GameObject& b = Unit({-4, 0, 0});
    EXPECT_EQ(Nearest({0, 0, 0}), &a) << "equally near: the earlier in the list";
    EXPECT_EQ(Nearest({-1, 0, 0}), &b);
    b.transform().SetLocalPosition({10, 0, 0});
    EXPECT_EQ(Nearest({-1, 0, 0}), &a) << "a unit moved since the last search";
    root.SetLocalPosition({0, 100, 0});
    EXPECT_EQ(Nearest({10, 100, 0}), &b) << "the parent moved, and every unit with it";
    engine.Destroy(&b);
    engine.Step(0.02);
    EXPECT_EQ(Nearest({10, 100, 0}), &a) << "a dead unit is skipped";
    GameObject& c = Unit({9, 0, 0});
    EXPECT_EQ(Nearest({10, 100, 0}), &c) << "a unit added to the list";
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
    EXPECT_EQ(search->Nearest(others, {0, 0, 0}).Get(), &loose);
    loose.transform().SetLocalPosition({-9, 0, 0});
    GameObject& near = engine.CreateGameObject("near");
    near.transform().SetLocalPosition({-1, 0, 0});
    others.emplace_back(&near);
    EXPECT_EQ(search->Nearest(others, {-8, 0, 0}).Get(), &loose) << "an object without parent is read afresh";
    EXPECT_EQ(NearestUnitSearch::Of(engine), search) << "one search per engine";
}

}  // namespace
}  // namespace varnhold
