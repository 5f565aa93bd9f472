#pragma once
// The battle field as the main camera sees it: every drawn solid of the scene (field, pads, castles,
// towers, units, shells, field marks, hit visuals) back to front, then the marks that tell the sides
// apart (unit discs and diamonds, flag squares and triangles), unit HP bars, tower levels and shell arcs.
#include <vector>

#include "frontend/window/DrawList.h"
#include "frontend/window/FieldProjection.h"
#include "frontend/window/SolidShape.h"
#include "frontend/window/WorldPose.h"
#include "platform/math/Color.h"

namespace varnhold {

namespace platform {
class Engine;
class GameObject;
class MeshRenderer;
}  // namespace platform
class Castle;

class WorldDrawListBuilder {
public:
    // The side colours; the shapes differ too, so the sides never rest on hue alone.
    static constexpr platform::Color kOwnColor{0.16f, 0.47f, 0.96f, 1.0f};
    static constexpr platform::Color kEnemyColor{0.90f, 0.18f, 0.16f, 1.0f};

    // Appends the field; nothing without a main camera.
    void Build(const platform::Engine& engine, DrawList& out);

    // What the last build found, for tests and frame statistics.
    size_t solidCount() const { return solids.size(); }
    size_t unitMarkCount() const { return unitMarks; }
    size_t barCount() const { return bars.size(); }
    size_t badgeCount() const { return badges.size(); }
    size_t flagCount() const { return flags.size(); }
    size_t arcCount() const { return arcs.size(); }

private:
    enum class Mark { None, Disc, Diamond };
    struct Solid {
        WorldPose pose;
        SolidKind kind = SolidKind::Box;
        Mark mark = Mark::None;
        DrawColor color;
        bool flat = false;
        float key = 0;   // flat: height above the field; upright: depth
        float area = 0;  // flat: larger ones first at equal height
    };
    struct Bar {
        WorldPose pose;
        float fill = 1;
        DrawColor color;
        float depth = 0;
    };
    struct Badge {
        platform::Vector3 at;
        int level = 0;
        bool own = true;
    };
    struct Flag {
        platform::Vector3 at;
        DrawColor color;
        bool own = true;
    };
    struct Arc {
        platform::Vector3 start;
        platform::Vector3 end;
        float height = 0;
        float from = 0;
    };
    // Passed down the walk: the castle whose flags lie below.
    struct Context {
        const Castle* castle = nullptr;
        bool ownCastle = false;
    };

    void Walk(const platform::GameObject& object, const WorldPose& parent, Context context);
    void TakeEntities(const platform::GameObject& object, const WorldPose& pose, Context& context);
    void AddSolid(const platform::MeshRenderer& renderer, const WorldPose& pose, const Context& context);
    void AddUnitMark(const WorldPose& pose, bool own, bool dead);
    void AddHpBar(const platform::GameObject& object, const WorldPose& pose);
    void Sort();

    void DrawSolid(const Solid& solid, DrawList& out);
    void DrawBox(const Solid& solid, DrawList& out);
    void DrawRound(const Solid& solid, DrawList& out);
    void DrawCap(const Solid& solid, int rim, DrawList& out);
    static int RimPointsFor(float radiusPixels);
    void DrawMark(const Solid& solid, DrawList& out);
    void DrawFace(const platform::Vector3* corners, int count, DrawColor color, DrawList& out);
    void DrawOverlays(DrawList& out);
    void DrawArc(const Arc& arc, DrawList& out);
    void DrawBar(const Bar& bar, DrawList& out);
    void DrawFlag(const Flag& flag, DrawList& out);
    void DrawBadge(const Badge& badge, DrawList& out);
    // Projects the world points; false when one lies behind the near plane.
    bool ProjectAll(const std::vector<platform::Vector3>& world);

    FieldProjection projection;
    const platform::GameObject* ownCastleObject = nullptr;
    float uiScale = 1;
    size_t unitMarks = 0;

    std::vector<Solid> solids;
    std::vector<Bar> bars;
    std::vector<Badge> badges;
    std::vector<Flag> flags;
    std::vector<Arc> arcs;
    // Scratch, kept across frames.
    std::vector<platform::Vector3> local;
    std::vector<platform::Vector3> world;
    std::vector<platform::Vector2> screen;
    std::vector<platform::Vector2> hull;
};

}  // namespace varnhold
