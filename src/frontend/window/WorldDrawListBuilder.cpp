/*
 * Draws the battle field by the painter's method: later shapes cover earlier ones. Build sets the
 * projection, then Walk carries poses down the object tree while TakeEntities files what it finds
 * into solids, bars, badges, flags and arcs. Sort orders the solids and bars, the solids are
 * drawn, and the overlays go on top. The drawing methods share the scratch vectors local, world,
 * screen and hull, so a projected outline must be used before the next one is built.
 */
#include "frontend/window/WorldDrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <typeinfo>

#include "battle/BattleController.h"
#include "battle/Castle.h"
#include "battle/entities/EnemyUnit.h"
#include "battle/entities/MobHpBar.h"
#include "battle/entities/NewTower.h"
#include "battle/entities/NewUnit.h"
#include "battle/entities/Parabola.h"
#include "battle/entities/Shell.h"
#include "frontend/window/ConvexHull.h"
#include "frontend/window/ScreenScale.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace varnhold {

using platform::Color;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// Least depth in front of the camera at which a point is still drawn. At or behind the eye a
// perspective projection has no usable result.
constexpr float kNearPlane = 0.05f;
// Light from above the field (up is -z), a little from the first side.
constexpr Vector3 kLight{0.29875f, -0.42679f, -0.85357f};  // (0.35, -0.5, -1) normalised
constexpr float kMarkLift = 0.04f;                         // side marks lie just above pads and field marks
constexpr DrawColor kOutline{20, 20, 20, 255};

// Scales the colour channels and keeps alpha, so a faded mark stays faded when darkened. The clamp
// keeps the cast to a byte in range for a brightness above 1.
DrawColor Shade(DrawColor color, float brightness) {
    auto channel = [brightness](uint8_t c) {
        return static_cast<uint8_t>(std::clamp(static_cast<float>(c) * brightness, 0.0f, 255.0f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

// Expects a unit normal. A face turned away from the light keeps 0.45; one facing straight up, (0,
// 0, -1), gets 0.45 + 0.55 * 0.854, about 0.92.
float FaceBrightness(Vector3 normal) { return 0.45f + 0.55f * std::max(0.0f, Vector3::Dot(normal, kLight)); }

// Replaces the colour's own alpha rather than multiplying it.
DrawColor WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return DrawColor::From(color);
}

// Moves each channel part of the way to 255: 100 with 0.3 becomes 146. There is no clamp, so
// towardsWhite must stay within 0 to 1.
DrawColor Lighter(DrawColor color, float towardsWhite) {
    auto channel = [towardsWhite](uint8_t c) {
        return static_cast<uint8_t>(static_cast<float>(c) + (255.0f - static_cast<float>(c)) * towardsWhite);
    };
    return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

}  // namespace

void WorldDrawListBuilder::Build(const platform::Engine& engine, DrawList& out) {
    // The lists are emptied before the camera check, so the counts read zero after a build without
    // a camera.
    solids.clear();
    bars.clear();
    badges.clear();
    flags.clear();
    arcs.clear();
    unitMarks = 0;
    const platform::Camera* camera = platform::Camera::main(engine);
    if (!camera) return;
    // Must come before the walk: AddSolid and AddHpBar already project positions to get their
    // depths.
    projection = FieldProjection(*camera);
    uiScale = ScreenScale::ReferenceScale({camera->pixelWidth(), camera->pixelHeight()});
    const auto* controller = engine.FindObjectOfType<BattleController>();
    // Looked up anew in each build, as it is a bare pointer that is only compared. Without a
    // controller it is null and no castle counts as own.
    ownCastleObject = controller ? controller->selfCastle.Get() : nullptr;
    // Starts at the roots only; children are reached through Walk, which needs the parent's pose
    // first.
    for (const auto& object : engine.AllObjects())
        if (!object->transform().parent()) Walk(*object, WorldPose{}, {});
    Sort();
    for (const Solid& solid : solids) DrawSolid(solid, out);
    DrawOverlays(out);
}

void WorldDrawListBuilder::Walk(const GameObject& object, const WorldPose& parent, Context context) {
    // Returning here drops the whole subtree, so children of an inactive object are not drawn
    // either.
    if (!object.activeSelf() || object.IsDestroyQueued()) return;
    const WorldPose pose = parent.Then(WorldPose::Local(object.transform()));
    // Runs before the children because it may replace the context they receive. Walk holds its
    // context by value, so a castle found here does not leak to sibling objects.
    TakeEntities(object, pose, context);
    for (const platform::Transform* child : object.transform().Children())
        Walk(child->gameObject(), pose, context);
}

// Exact types, not casts: the walk looks at every component of every object each frame.
void WorldDrawListBuilder::TakeEntities(const GameObject& object, const WorldPose& pose, Context& context) {
    // An exact match means a class derived from one of these types is passed over; a new subclass
    // needs its own branch.
    for (const auto& owned : object.Components()) {
        const platform::Component& component = *owned;
        const std::type_info& type = typeid(component);
        if (type == typeid(platform::MeshRenderer)) {
            AddSolid(static_cast<const platform::MeshRenderer&>(component), pose, context);
        } else if (type == typeid(NewUnit)) {
            const auto& unit = static_cast<const NewUnit&>(component);
            // A unit's side rests on isBot alone, whereas an EnemyUnit is never own.
            AddUnitMark(pose, !unit.isBot(), unit.death());
        } else if (type == typeid(EnemyUnit)) {
            AddUnitMark(pose, false, static_cast<const EnemyUnit&>(component).death());
        } else if (type == typeid(MobHpBar)) {
            AddHpBar(object, pose);
        } else if (type == typeid(NewTower)) {
            const auto& tower = static_cast<const NewTower&>(component);
            // A tower gets a badge once it is initialised or has a level above 0. It counts as own
            // only when it is mine and not run by a bot.
            if (tower.isInitialize() || tower.towerGameLvl() > 0)
                badges.push_back({pose.position(), tower.towerGameLvl(), tower.isMine() && !tower.isBot()});
        } else if (type == typeid(Shell)) {
            const auto& shell = static_cast<const Shell&>(component);
            // Finished shells get no arc, which also keeps the start of the remaining flight below
            // 1. A negative lerp counts as 0.
            if (!shell.hit && shell.lerp < 1.0f)
                arcs.push_back({shell.startPos, shell.targetPos, shell.height, std::max(shell.lerp, 0.0f)});
        } else if (type == typeid(Castle)) {
            // Takes effect for the components after this one and for the objects below; a renderer
            // listed before the castle still sees the outer context.
            context = {static_cast<const Castle*>(&component), &object == ownCastleObject};
        }
    }
}

void WorldDrawListBuilder::AddSolid(const platform::MeshRenderer& renderer, const WorldPose& pose,
                                    const Context& context) {
    if (!renderer.enabled) return;
    Solid solid;
    solid.pose = pose;
    solid.kind = SolidShape::FromMaterialName(renderer.material.name);
    solid.color = DrawColor::From(renderer.material.color);
    // Leaves before the flag check below, so a fully transparent flag gets no side mark.
    if (solid.color.a == 0) return;
    float length[3];
    for (int i = 0; i < 3; ++i) length[i] = pose.axis(i).magnitude();
    // The shortest axis is taken as the thickness. For lengths 4, 0.2 and 3, thin is 1, a is 3 and
    // b is 4; 0.2 is within a quarter of 3, so the solid may be flat.
    const int thin = static_cast<int>(std::min_element(length, length + 3) - length);
    const float a = length[(thin + 1) % 3];
    const float b = length[(thin + 2) % 3];
    // The absolute value lets a slab lying upside down count too. Above 0.9 means the thin axis
    // leans less than about 26 degrees from the vertical. A zero length has no direction and would
    // divide by zero.
    const float up = length[thin] > 0 ? std::fabs(pose.axis(thin).z) / length[thin] : 1.0f;
    solid.flat = length[thin] <= 0.25f * std::min(a, b) && up > 0.9f;
    if (solid.flat) {
        // Up is -z, so a centre at z = -0.5 has the key 0.5.
        solid.key = -pose.position().z;
        solid.area = a * b;
    } else {
        solid.key = projection.Project(pose.position()).depth;
        // Judged by the centre alone. Flat solids skip this test, since a wide field can have its
        // centre behind the camera and still be in view; DrawFace clips its box faces.
        if (solid.key < kNearPlane) return;
    }
    solids.push_back(solid);
    if (!context.castle) return;
    for (const auto& flag : context.castle->flag)
        if (flag.Get() == &renderer) flags.push_back({pose.position(), solid.color, context.ownCastle});
}

// Marks go into the solids list so that towers and other upright solids can cover them; solidCount
// includes them for that reason.
void WorldDrawListBuilder::AddUnitMark(const WorldPose& pose, bool own, bool dead) {
    Solid mark;
    mark.pose = pose;
    mark.mark = own ? Mark::Disc : Mark::Diamond;
    mark.color = WithAlpha(own ? kOwnColor : kEnemyColor, dead ? 0.3f : 1.0f);
    mark.flat = true;
    // The lift changes the sorting only: on a pad at height 0 the mark gets the key 0.04 and is
    // drawn after it.
    mark.key = -pose.position().z + kMarkLift;
    solids.push_back(mark);
    ++unitMarks;
}

void WorldDrawListBuilder::AddHpBar(const GameObject& object, const WorldPose& pose) {
    const auto* bar = object.GetComponent<MobHpBar>();
    // A missing slider means no bar at all, while a missing fill image only means the default
    // green.
    const platform::Slider* slider = bar ? bar->slider.Get() : nullptr;
    if (!slider) return;
    const platform::Image* fill = bar->fill.Get();
    const DrawColor color = DrawColor::From(fill ? fill->color : Color::green());
    bars.push_back({pose, slider->normalizedValue(), color, projection.Project(pose.position()).depth});
}

void WorldDrawListBuilder::Sort() {
    // Flat solids come first, lowest to highest, so they lie under every upright one. At equal
    // height the larger goes first: a pad of area 4 is painted over a field of area 100. Full ties
    // may fall in either order.
    std::sort(solids.begin(), solids.end(), [](const Solid& a, const Solid& b) {
        if (a.flat != b.flat) return a.flat;
        if (!a.flat) return a.key > b.key;  // far first
        if (a.key != b.key) return a.key < b.key;
        return a.area > b.area;
    });
    std::sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.depth > b.depth; });
}

void WorldDrawListBuilder::DrawSolid(const Solid& solid, DrawList& out) {
    // Tested before the kind, because a mark keeps the default kind Box and would otherwise be
    // drawn as one.
    if (solid.mark != Mark::None) return DrawMark(solid, out);
    if (solid.kind == SolidKind::Box) return DrawBox(solid, out);
    DrawRound(solid, out);
}

// Draws just the faces turned to the eye. Those of one box do not overlap on screen, so they need
// no order among themselves.
void WorldDrawListBuilder::DrawBox(const Solid& solid, DrawList& out) {
    const WorldPose& pose = solid.pose;
    for (int i = 0; i < 3; ++i) {
        const Vector3 axis = pose.axis(i);
        const float length = axis.magnitude();
        if (length <= 0) continue;
        const Vector3 j = pose.axis((i + 1) % 3) * 0.5f;
        const Vector3 k = pose.axis((i + 2) % 3) * 0.5f;
        for (float sign : {-1.0f, 1.0f}) {
            const Vector3 normal = axis * (sign / length);
            const Vector3 centre = pose.position() + axis * (0.5f * sign);
            // Only the sign of the dot product matters, so this vector is not normalised. An
            // orthographic camera sees all faces along one direction.
            const Vector3 toEye =
                projection.isOrthographic() ? -projection.forward() : projection.cameraPosition() - centre;
            if (Vector3::Dot(normal, toEye) <= 0) continue;
            // The corners run around the rim; a crossed order would not give the convex outline
            // that DrawFace needs.
            const Vector3 corners[4] = {centre - j - k, centre + j - k, centre + j + k, centre - j + k};
            DrawFace(corners, 4, Shade(solid.color, FaceBrightness(normal)), out);
        }
    }
}

// Clips the face against the near plane, so a large solid reaching behind the camera keeps its front.
void WorldDrawListBuilder::DrawFace(const Vector3* corners, int count, DrawColor color, DrawList& out) {
    // The corners must not point into world, which is emptied here.
    world.clear();
    const Vector3 eye = projection.cameraPosition();
    const Vector3 look = projection.forward();
    auto distance = [&](Vector3 p) { return Vector3::Dot(p - eye, look) - kNearPlane; };
    for (int i = 0; i < count; ++i) {
        const Vector3 a = corners[i];
        const Vector3 b = corners[(i + 1) % count];
        const float da = distance(a);
        const float db = distance(b);
        if (da >= 0) world.push_back(a);
        // An edge that crosses the plane adds its crossing point: with da = 0.3 and db = -0.1 it
        // lies 0.75 of the way from a to b. A four-cornered face can thus end up with five points.
        if ((da >= 0) != (db >= 0)) world.push_back(a + (b - a) * (da / (da - db)));
    }
    if (world.size() < 3) return;
    screen.clear();
    for (const Vector3& p : world) screen.push_back(projection.Project(p).position);
    out.ConvexPolygon(screen, color);
}

// Does not clip: one point too near rejects the whole outline. On false, screen holds only part of
// the points and must not be drawn.
bool WorldDrawListBuilder::ProjectAll(const std::vector<Vector3>& points) {
    screen.clear();
    for (const Vector3& p : points) {
        const ProjectedPoint projected = projection.Project(p);
        if (projected.depth < kNearPlane) return false;
        screen.push_back(projected.position);
    }
    return true;
}

// Small solids get fewer points around: a head a few pixels wide needs no sixteen-sided outline.
int WorldDrawListBuilder::RimPointsFor(float radiusPixels) {
    // The cast drops the fraction: a radius of 20 gives 8 points before the limits apply.
    return std::clamp(static_cast<int>(radiusPixels / 2.5f), SolidShape::kFewestRimPoints,
                      SolidShape::kMostRimPoints);
}

void WorldDrawListBuilder::DrawRound(const Solid& solid, DrawList& out) {
    const Vector3 scale{solid.pose.axis(0).magnitude(), solid.pose.axis(1).magnitude(),
                        solid.pose.axis(2).magnitude()};
    const float pixels = projection.PixelsPerUnit(solid.key);
    const int rim = RimPointsFor(0.5f * std::max(scale.x, scale.z) * pixels);
    SolidShape::OutlinePoints(solid.kind, scale, rim, local);
    world.clear();
    for (const Vector3& p : local) world.push_back(solid.pose.Apply(p));
    if (!ProjectAll(world)) return;
    // The outline points do not arrive as a ready silhouette; the hull of their projections gives
    // the convex shape to fill.
    ConvexHull::Build(screen, hull);
    // A curved side has no single normal, so it takes a fixed brightness.
    out.ConvexPolygon(hull, Shade(solid.color, 0.8f));
    if (solid.kind == SolidKind::Cylinder) return DrawCap(solid, rim, out);
    if (solid.kind != SolidKind::Sphere && solid.kind != SolidKind::Capsule) return;
    // A soft highlight towards the light gives round parts their volume.
    const float radius = 0.5f * std::min(scale.x, scale.z) * pixels;
    if (radius < 10.0f) return;
    // The spot sits a quarter of the width from the centre towards the light, and shrinks with the
    // body: radius 10 gives a spot of 3.5.
    const ProjectedPoint lit = projection.Project(solid.pose.position() + kLight * (0.25f * scale.x));
    out.Circle(lit.position, radius * 0.35f, Lighter(solid.color, 0.3f), 6);
}

void WorldDrawListBuilder::DrawCap(const Solid& solid, int rim, DrawList& out) {
    const Vector3 axis = solid.pose.axis(1);
    const float length = axis.magnitude();
    if (length <= 0) return;
    const Vector3 up = axis / length;
    const Vector3 top = solid.pose.position() + axis * 0.5f;
    const Vector3 toEye =
        projection.isOrthographic() ? -projection.forward() : projection.cameraPosition() - top;
    // Decides which rim is built and which way its normal points, so a bottom cap is shaded with
    // -up.
    const bool showTop = Vector3::Dot(up, toEye) > 0;
    local.clear();
    SolidShape::Rim(showTop, rim, local);
    world.clear();
    for (const Vector3& p : local) world.push_back(solid.pose.Apply(p));
    if (!ProjectAll(world)) return;
    out.ConvexPolygon(screen, Shade(solid.color, FaceBrightness(showTop ? up : -up)));
}

// A disc for an own unit, a diamond with a dark rim for an enemy one.
void WorldDrawListBuilder::DrawMark(const Solid& solid, DrawList& out) {
    // Raised slightly towards -z. Only the position of the pose is used, so a unit's rotation and
    // scale do not alter its mark.
    const Vector3 at = solid.pose.position() + Vector3{0, 0, -0.01f};
    auto outline = [&](int corners, float radius) {
        world.clear();
        for (int i = 0; i < corners; ++i) {
            // Four corners fall at 0, 90, 180 and 270 degrees, which makes the diamond; ten are
            // enough for the small disc.
            const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(corners);
            world.push_back(at + Vector3{radius * std::cos(angle), radius * std::sin(angle), 0.0f});
        }
        return ProjectAll(world);
    };
    if (solid.mark == Mark::Disc) {
        if (outline(10, 0.42f)) out.ConvexPolygon(screen, solid.color);
        return;
    }
    // The larger dark diamond goes first and the body covers its middle, leaving the rim.
    if (outline(4, 0.52f)) out.ConvexPolygon(screen, Shade(solid.color, 0.35f));
    if (outline(4, 0.42f)) out.ConvexPolygon(screen, solid.color);
}

void WorldDrawListBuilder::DrawOverlays(DrawList& out) {
    // The order decides what covers what: level badges end up above bars, flags and arcs. None of
    // them is hidden by a solid in front.
    for (const Arc& arc : arcs) DrawArc(arc, out);
    for (const Flag& flag : flags) DrawFlag(flag, out);
    for (const Bar& bar : bars) DrawBar(bar, out);
    for (const Badge& badge : badges) DrawBadge(badge, out);
}

// Dots along the rest of the flight.
void WorldDrawListBuilder::DrawArc(const Arc& arc, DrawList& out) {
    constexpr int kDots = 10;
    const float radius = std::max(1.5f, 3.0f * uiScale);
    for (int i = 1; i <= kDots; ++i) {
        // Counting from 1 leaves the shell's own spot free and puts the last dot on the target:
        // from 0.5 the dots run 0.55, 0.6 and on to 1.
        const float t = arc.from + (1.0f - arc.from) * static_cast<float>(i) / kDots;
        const ProjectedPoint p =
            projection.Project(Parabola::CreateParabola(arc.start, arc.end, arc.height, t));
        if (p.depth >= kNearPlane) out.Circle(p.position, radius, {255, 255, 255, 110}, 8);
    }
}

// Upright on screen and as wide as the bar's projected length, so that bars read alike across the field.
void WorldDrawListBuilder::DrawBar(const Bar& bar, DrawList& out) {
    if (bar.depth < kNearPlane) return;
    const Vector3 c = bar.pose.position();
    const Vector3 along = bar.pose.axis(0) * 0.5f;
    const Vector2 a = projection.Project(c - along).position;
    const Vector2 b = projection.Project(c + along).position;
    const float width = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    // Keeps the bar's proportions: axes of 1.2 and 0.15 give 0.125, so a bar 80 pixels wide is 10
    // high. The fallback avoids dividing by zero.
    const float ratio =
        along.magnitude() > 0 ? bar.pose.axis(1).magnitude() / (2.0f * along.magnitude()) : 0.1f;
    const float height = std::max(3.0f * uiScale, width * ratio);
    // A bar seen almost end on has no readable width.
    if (width < 1.0f) return;
    const Vector2 centre = projection.Project(c).position;
    const Vector2 min{centre.x - width * 0.5f, centre.y - height * 0.5f};
    const float rim = std::max(1.0f, uiScale * 1.5f);
    // This dark rectangle is both the rim and the empty part of the bar; the fill covers it from
    // the left.
    out.Rect(min - Vector2{rim, rim}, {width + 2 * rim, height + 2 * rim}, {15, 15, 15, 255});
    out.Rect(min, {width * std::clamp(bar.fill, 0.0f, 1.0f), height}, bar.color);
}

void WorldDrawListBuilder::DrawFlag(const Flag& flag, DrawList& out) {
    const ProjectedPoint p = projection.Project(flag.at);
    if (p.depth < kNearPlane) return;
    const float size = std::max(6.0f, 16.0f * uiScale);
    // Screen y grows downwards, so subtracting puts the mark above the flag.
    const Vector2 c{p.position.x, p.position.y - size * 1.3f};
    auto shape = [&](float s, DrawColor color) {
        if (flag.own) {
            out.Rect({c.x - s * 0.5f, c.y - s * 0.5f}, {s, s}, color);
            return;
        }
        out.Triangle({c.x, c.y - s * 0.6f}, {c.x + s * 0.6f, c.y + s * 0.45f},
                     {c.x - s * 0.6f, c.y + s * 0.45f}, color);
    };
    // Drawn first and larger: at a scale of 1 the square is 22 wide under one of 16, leaving 3
    // pixels around.
    shape(size + 4.0f * uiScale + 2.0f, kOutline);
    // Full alpha keeps the mark solid even when the flag's material is translucent.
    shape(size, {flag.color.r, flag.color.g, flag.color.b, 255});
}

void WorldDrawListBuilder::DrawBadge(const Badge& badge, DrawList& out) {
    const ProjectedPoint p = projection.Project(badge.at);
    if (p.depth < kNearPlane) return;
    const float r = std::max(6.0f, 15.0f * uiScale);
    // Placed below the tower's point, on the other side from where flags go.
    const Vector2 c{p.position.x, p.position.y + r * 1.2f};
    const DrawColor fill = DrawColor::From(badge.own ? kOwnColor : kEnemyColor);
    if (badge.own) {
        out.Circle(c, r + 2.0f, kOutline);
        out.Circle(c, r, fill);
    } else {
        // A diamond narrows towards its corners, so it reaches 1.3 times as far as the disc to
        // leave room for the digits.
        const float d = r * 1.3f;
        const Vector2 rim[4] = {
            {c.x, c.y - d - 2}, {c.x + d + 2, c.y}, {c.x, c.y + d + 2}, {c.x - d - 2, c.y}};
        const Vector2 body[4] = {{c.x, c.y - d}, {c.x + d, c.y}, {c.x, c.y + d}, {c.x - d, c.y}};
        out.ConvexPolygon(rim, kOutline);
        out.ConvexPolygon(body, fill);
    }
    // Holds the longest 32-bit value, -2147483648, with its closing zero.
    char digits[12];
    const int length = std::snprintf(digits, sizeof digits, "%d", badge.level);
    const int pixels = std::max(8, static_cast<int>(std::nearbyint(20.0f * uiScale)));
    // A failed format gives a negative length, which becomes an empty text.
    out.Text({digits, static_cast<size_t>(std::max(length, 0))}, pixels, {c.x - r, c.y - r}, {2 * r, 2 * r},
             platform::TextAnchor::MiddleCenter, {255, 255, 255, 255}, false);
}

}  // namespace varnhold
