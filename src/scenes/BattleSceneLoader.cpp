/*
 * Turns the battle scene's JSON into a BattleSceneLayout, or into an error text as soon as a
 * section fails. The public loads meet in LoadJson, which makes a loader for that one call, so
 * file, error and layout start fresh for each load. Read then walks the top-level sections in a
 * fixed order; each section reader fills its part of layout and reports through the
 * JsonEntryReader it is handed, which is given the loader's error. Checks that compare values from
 * several sections run last, once field size, positions and tolerance have been read.
 */
#include "scenes/BattleSceneLoader.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>
#include <vector>

namespace varnhold {

namespace {

// Lengths in seconds that a battle can run with.
constexpr int kLongestBattle = 3600;
constexpr int kLongestCountdown = 60;
// World units. The navigation mesh is built over the whole field, so its size bounds the build's work.
constexpr float kSmallestField = 2.0f;
constexpr float kLargestField = 500.0f;
// The plane's z may lie this far on either side of zero.
constexpr float kDeepestPlane = 1000.0f;
// Castles nearer than this stand on one spot: their bodies overlap and the battle has no way across.
constexpr float kCastleSpacing = 2.0f;

// The field is centred on the origin, its edge counts as inside, and z is ignored. With a field of
// 20 by 10, `half` is (10, 5), so (10, -5) passes and (10.5, 0) does not. A NaN coordinate fails,
// as it compares false.
bool OnField(const platform::Vector3& point, platform::Vector2 half) {
    return std::fabs(point.x) <= half.x && std::fabs(point.y) <= half.y;
}

}  // namespace

BattleSceneLoader::Result BattleSceneLoader::LoadFile(const std::filesystem::path& path) {
    return LoadDocument(platform::DataDocument::Load(path));
}

BattleSceneLoader::Result BattleSceneLoader::LoadText(std::string_view text, const std::string& fileName) {
    return LoadDocument(platform::DataDocument::Parse(text, fileName));
}

BattleSceneLoader::Result BattleSceneLoader::LoadDocument(const platform::DataDocument::Result& parsed) {
    // A failed load or parse leaves here with its message passed on unchanged, so the document
    // below is dereferenced only when there is one.
    if (!parsed) return {std::nullopt, parsed.error};
    return LoadJson(*parsed.document, parsed.fileName);
}

BattleSceneLoader::Result BattleSceneLoader::LoadJson(const Json& document, const std::string& fileName) {
    BattleSceneLoader loader(fileName);
    // On a fault the half-filled layout dies with the loader; the caller gets the message and no
    // partial layout.
    if (!loader.Read(document)) return {std::nullopt, loader.error};
    return {std::move(loader.layout), ""};
}

// Reads one section in three steps: fetch the object under `key`, let `read` take its fields, then
// check for unknown keys. The section readers return nothing, so the verdict comes from
// CheckKnownKeys on the same reader. A missing object fails before `read` is called.
template <class ReadSection>
bool BattleSceneLoader::Section(JsonEntryReader& top, const char* key, ReadSection read) {
    const Json* object = top.Object(key);
    if (object == nullptr) return false;
    JsonEntryReader reader(*object, file, error, key);
    (this->*read)(reader);
    return reader.CheckKnownKeys();
}

bool BattleSceneLoader::Read(const Json& document) {
    // Made before the type test, so that a document that is an array or a plain value can be
    // reported through the same reader.
    JsonEntryReader top(document, file, error, "");
    if (!document.is_object()) return top.FailEntry("must hold one object");
    // The && stops at the first section that fails, so the message follows this order, not the
    // order of the keys in the file. A new section needs an entry here, or its key is left for the
    // CheckKnownKeys below to refuse.
    const bool read = Section(top, "clock", &BattleSceneLoader::ReadClock) &&
                      Section(top, "field", &BattleSceneLoader::ReadField) &&
                      Section(top, "castles", &BattleSceneLoader::ReadCastles) &&
                      Section(top, "towerPlaces", &BattleSceneLoader::ReadPlaces) &&
                      Section(top, "unitContainers", &BattleSceneLoader::ReadUnitContainers) &&
                      Section(top, "towerSpawnMarker", &BattleSceneLoader::ReadMarker) &&
                      Section(top, "camera", &BattleSceneLoader::ReadCamera) &&
                      Section(top, "hpMpBars", &BattleSceneLoader::ReadBars) &&
                      Section(top, "texts", &BattleSceneLoader::ReadTexts) &&
                      Section(top, "panels", &BattleSceneLoader::ReadPanels) &&
                      Section(top, "enemySkillImage", &BattleSceneLoader::ReadSkillImage) &&
                      Section(top, "unitButtons", &BattleSceneLoader::ReadUnitButtons) &&
                      Section(top, "windows", &BattleSceneLoader::ReadWindows) &&
                      Section(top, "towerWindow", &BattleSceneLoader::ReadTowerWindow);
    if (!read) return false;
    top.Float("ofset", layout.ofset, 0.0f, true);
    // Unknown keys can be told apart only after the sections and "ofset" have been asked for. The
    // last two checks need fieldSize, ofset and the positions, which come from different places in
    // the document.
    return top.CheckKnownKeys() && CheckCastles() && CheckPlaces();
}

bool BattleSceneLoader::CheckCastles() {
    // No JSON is read in this check: the empty object only serves to make a reader whose Fail
    // words the message like the faults found while reading.
    const Json none = Json::object();
    JsonEntryReader reader(none, file, error, "castles");
    const platform::Vector2 half = layout.fieldSize * 0.5f;
    if (!OnField(layout.firstCastle.position, half)) return reader.Fail("first.position", OffField(half));
    if (!OnField(layout.secondCastle.position, half)) return reader.Fail("second.position", OffField(half));
    const platform::Vector3 apart = layout.secondCastle.position - layout.firstCastle.position;
    // The distance is taken on x and y alone, so height does not separate two castles. From (0, 0,
    // 0) to (1, 1, 5) it is about 1.41 and fails; exactly 2 passes.
    if (platform::Vector2(apart.x, apart.y).magnitude() >= kCastleSpacing) return true;
    return reader.Fail("second.position",
                       fmt::format("is on the spot of the first castle (nearer than {})", kCastleSpacing));
}

// A place within the drop tolerance of an earlier one on both axes could never take a tower dropped on
// it: the drop goes to the earlier place.
bool BattleSceneLoader::CheckPlaces() {
    const Json none = Json::object();
    JsonEntryReader reader(none, file, error, "towerPlaces");
    const platform::Vector2 half = layout.fieldSize * 0.5f;
    // Both rows go into one list, the first row first, each place with the path its message needs,
    // such as "second.positions[0]". The loop below can then compare places across the rows as
    // well as within one.
    std::vector<std::pair<std::string, platform::Vector3>> places;
    for (const auto& [row, name] :
         {std::pair{&layout.firstPlaces, "first"}, {&layout.secondPlaces, "second"}})
        for (size_t i = 0; i < row->positions.size(); ++i)
            places.emplace_back(fmt::format("{}.positions[{}]", name, i), row->positions[i]);
    for (size_t i = 0; i < places.size(); ++i) {
        const auto& [path, point] = places[i];
        if (!OnField(point, half)) return reader.Fail(path, OffField(half));
        // Looking only at earlier places tests each pair once, and the message blames the later
        // place while quoting the earlier.
        for (size_t j = 0; j < i; ++j) {
            const platform::Vector3& other = places[j].second;
            // A gap wider than the tolerance on one axis is enough to keep two places apart. With
            // ofset 1, (0, 0) and (1.5, 0) pass, while (0, 0) and (1, 1) clash, because a
            // difference equal to the tolerance still counts as within it.
            if (std::fabs(point.x - other.x) > layout.ofset || std::fabs(point.y - other.y) > layout.ofset)
                continue;
            return reader.Fail(path,
                               fmt::format("is on the spot of \"{}\" (within \"ofset\" {} on both axes)",
                                           places[j].first, layout.ofset));
        }
    }
    return true;
}

// Takes half the field's size, so a field of 20 by 10 is described as x within ±10 and y within
// ±5.
std::string BattleSceneLoader::OffField(platform::Vector2 half) {
    return fmt::format("must lie on the field (x within ±{}, y within ±{})", half.x, half.y);
}

void BattleSceneLoader::ReadClock(JsonEntryReader& reader) {
    // The lower bounds differ: a battle needs at least one second, while the countdown may be 0.
    reader.Int("battleTime", layout.battleTime, 1, kLongestBattle);
    reader.Int("startBattleTimerCount", layout.startBattleTimerCount, 0, kLongestCountdown);
}

void BattleSceneLoader::ReadField(JsonEntryReader& reader) {
    // A reference, not a copy: Vec2 below writes layout.fieldSize first, and the && then makes the
    // test see the new values. A copy would hold what was there before the read.
    const platform::Vector2& size = layout.fieldSize;
    // Both ends are allowed and each side is judged alone: 500 by 2 passes, 500 by 1.5 does not.
    const auto sensible = [](float side) { return side >= kSmallestField && side <= kLargestField; };
    if (reader.Vec2("size", layout.fieldSize, true) && !(sensible(size.x) && sensible(size.y)))
        reader.Fail("size", fmt::format("must be from {} to {} on both axes", kSmallestField, kLargestField));
    const Json* plane = reader.Object("plane");
    if (plane == nullptr) return;
    JsonEntryReader nested = reader.Nested(*plane, "plane");
    nested.FloatBetween("z", layout.planeZ, -kDeepestPlane, kDeepestPlane);
    nested.Float("thickness", layout.planeThickness, 0.0f, true);
    nested.Colour("color", layout.planeColor);
    // The plane is an object of its own, so its unknown keys are checked here; Section's check
    // works on the reader of the enclosing "field".
    nested.CheckKnownKeys();
}

void BattleSceneLoader::ReadCastles(JsonEntryReader& reader) {
    // The && is used for its short circuit: "second" is not read once "first" has failed. The
    // result is dropped because Section takes its verdict from the reader. Several section readers
    // below chain their parts in the same way.
    ReadPose(reader, "first", layout.firstCastle) && ReadPose(reader, "second", layout.secondCastle);
}

void BattleSceneLoader::ReadPlaces(JsonEntryReader& reader) {
    reader.Vec3("collider", layout.placeCollider, true);
    reader.Colour("okColor", layout.placeOkColor);
    reader.Colour("notOkColor", layout.placeNotOkColor);
    ReadSolid(reader, "pad", layout.placePad) && ReadPlaceRow(reader, "first", layout.firstPlaces) &&
        ReadPlaceRow(reader, "second", layout.secondPlaces);
}

void BattleSceneLoader::ReadUnitContainers(JsonEntryReader& reader) {
    reader.Vec3("player", layout.playerUnits);
    reader.Vec3("enemy", layout.enemyUnits);
}

void BattleSceneLoader::ReadMarker(JsonEntryReader& reader) {
    reader.Vec3("size", layout.towerSpawnMarker.size, true);
    reader.Colour("color", layout.towerSpawnMarker.color);
}

void BattleSceneLoader::ReadCamera(JsonEntryReader& reader) {
    reader.Vec3("position", layout.camera.position);
    reader.Vec3("rotation", layout.camera.rotation);
    reader.Float("fieldOfView", layout.fieldOfView, 1.0f);
    // Float is given only a lower bound, so the upper one is tested by hand: 178.9 passes, 179
    // does not. The ok() test keeps this from judging a value after a read has failed.
    if (reader.ok() && layout.fieldOfView >= 179.0f) reader.Fail("fieldOfView", "must be below 179");
    reader.Vec3("enemyCameraPos", layout.enemyCameraPos);
    reader.Vec3("enemyCameraRot", layout.enemyCameraRot);
    reader.Float("fitWidthAspect", layout.fitWidthAspect, 0.0f);
    reader.Float("canvasMatchWidthOrHeight", layout.canvasMatchWidthOrHeight, 0.0f);
    // Unlike the angle above, the upper end is included: 1 passes, 1.01 does not.
    if (reader.ok() && layout.canvasMatchWidthOrHeight > 1.0f)
        reader.Fail("canvasMatchWidthOrHeight", "must lie within [0, 1]");
}

void BattleSceneLoader::ReadBars(JsonEntryReader& reader) {
    ReadBarSet(reader, "self", layout.selfBars) && ReadBarSet(reader, "enemy", layout.enemyBars);
}

void BattleSceneLoader::ReadTexts(JsonEntryReader& reader) {
    ReadText(reader, "battleTimer", layout.battleTimerText) &&
        ReadText(reader, "startBattle", layout.startBattleText) &&
        ReadText(reader, "enemyName", layout.enemyNameText) &&
        ReadText(reader, "enemyLvl", layout.enemyLvlText) &&
        ReadText(reader, "enemyLvlCaption", layout.enemyLvlCaption);
}

void BattleSceneLoader::ReadPanels(JsonEntryReader& reader) {
    ReadRect(reader, "battleTimer", layout.battleTimerPanel) &&
        ReadRect(reader, "enemyLvl", layout.enemyLvlPanel);
}

void BattleSceneLoader::ReadSkillImage(JsonEntryReader& reader) {
    // The rectangle's keys lie directly in this section beside "sprite", not in an object of their
    // own, so ReadRectFields is called without ReadRect. Unknown keys are left to Section.
    ReadRectFields(reader, layout.enemySkillImage);
    reader.Text("sprite", layout.enemySkillSprite);
}

void BattleSceneLoader::ReadUnitButtons(JsonEntryReader& reader) {
    reader.Int("count", layout.unitButtonCount, 1, 12);
    ReadRect(reader, "first", layout.firstUnitButton);
    reader.Vec2("step", layout.unitButtonStep);
    reader.Text("emptySprite", layout.emptyUnitSprite);
    ReadRect(reader, "levelBadge", layout.unitLevelBadge) &&
        ReadRect(reader, "manaBadge", layout.unitManaBadge) &&
        ReadText(reader, "cooldownText", layout.unitCooldownText);
    reader.Int("badgeFontSize", layout.unitBadgeFontSize, 1, 1000);
}

void BattleSceneLoader::ReadWindows(JsonEntryReader& reader) {
    Layout::WinWindow& win = layout.winWindow;
    Layout::LoseWindow& lose = layout.loseWindow;
    Layout::NextLevelWindow& next = layout.nextLevelWindow;
    Layout::WaitReconnectWindow& wait = layout.waitReconnectWindow;
    // One loop opens each window, picks its branch and checks its keys. The first missing or
    // faulty window ends the loop, and the later ones stay unread.
    for (const char* key : {"win", "lose", "nextLevel", "waitReconnect"}) {
        const Json* window = reader.Object(key);
        if (window == nullptr) return;
        JsonEntryReader w = reader.Nested(*window, key);
        // As a std::string it is compared by text below; == between the bare `key` and a literal
        // would compare pointers.
        const std::string name = key;
        if (name == "win") {
            ReadRect(w, "panel", win.panel) && ReadText(w, "title", win.title) &&
                ReadText(w, "coinText", win.coinText) &&
                ReadText(w, "premiumCoinText", win.premiumCoinText) && ReadRect(w, "coinIcon", win.coinIcon) &&
                ReadRect(w, "premiumCoinIcon", win.premiumCoinIcon) && ReadText(w, "lvlText", win.lvlText) &&
                ReadRect(w, "lvlSlider", win.lvlSlider) && ReadText(w, "sliderText", win.sliderText) &&
                ReadButton(w, "button", win.button);
        } else if (name == "lose") {
            ReadRect(w, "panel", lose.panel) && ReadText(w, "title", lose.title) &&
                ReadButton(w, "button", lose.button);
        } else if (name == "waitReconnect") {
            ReadRect(w, "panel", wait.panel) && ReadText(w, "timer", wait.timer) &&
                ReadText(w, "description", wait.description) && ReadText(w, "tip", wait.tip);
        } else {
            // This branch takes whatever key is not named above, which with the present list is
            // "nextLevel" alone. A key added to the list needs a branch of its own, or its fields
            // would be read into nextLevelWindow.
            ReadRect(w, "panel", next.panel) && ReadText(w, "lvlText", next.lvlText) &&
                ReadText(w, "manaCountText", next.manaCountText) && ReadButton(w, "button", next.button);
        }
        if (!w.CheckKnownKeys()) return;
    }
}

void BattleSceneLoader::ReadTowerWindow(JsonEntryReader& reader) {
    Layout::TowerWindow& window = layout.towerWindow;
    ReadRect(reader, "panel", window.panel) && ReadRect(reader, "firstIcon", window.firstIcon);
    reader.Vec2("iconStep", window.iconStep);
    reader.Text("emptySlotSprite", window.emptySlotSprite);
    reader.Text("defaultBackground", window.defaultBackground);
    reader.Colour("emptyBackgroundColor", window.emptyBackgroundColor);
}

bool BattleSceneLoader::ReadRectFields(JsonEntryReader& reader, Layout::Rect& out) {
    // The range is tested only when the read succeeded, so it does not judge a value left from
    // before. An anchor of (0, 1) passes; (0.5, 1.2) fails and leaves position and size unread.
    if (reader.Vec2("anchor", out.anchor)) {
        const bool inside =
            out.anchor.x >= 0.0f && out.anchor.x <= 1.0f && out.anchor.y >= 0.0f && out.anchor.y <= 1.0f;
        if (!inside) return reader.Fail("anchor", "must lie within [0, 1] on both axes");
    }
    reader.Vec2("position", out.position);
    reader.Vec2("size", out.size, true);
    // Unknown keys are not checked here, because the same object may hold more fields, such as
    // "fontSize" or "label", which the caller reads after this returns. The check belongs after
    // the last of them.
    return reader.ok();
}

// The pattern shared by the nested readers: open the object under `key`, read it through a reader
// nested in `parent`, and return the check for unknown keys. False covers a missing object as well
// as a bad field, which lets callers chain these with &&.
bool BattleSceneLoader::ReadRect(JsonEntryReader& parent, const std::string& key, Layout::Rect& out) {
    const Json* object = parent.Object(key);
    if (object == nullptr) return false;
    JsonEntryReader reader = parent.Nested(*object, key);
    ReadRectFields(reader, out);
    return reader.CheckKnownKeys();
}

bool BattleSceneLoader::ReadText(JsonEntryReader& parent, const std::string& key, Layout::Text& out) {
    const Json* object = parent.Object(key);
    if (object == nullptr) return false;
    JsonEntryReader reader = parent.Nested(*object, key);
    ReadRectFields(reader, out.rect);
    reader.Int("fontSize", out.fontSize, 1, 1000);
    // This key may be absent; out.text then keeps the value it already had. ReadButton makes no
    // such test for its label.
    if (reader.Has("text")) reader.Text("text", out.text, true);
    return reader.CheckKnownKeys();
}

bool BattleSceneLoader::ReadButton(JsonEntryReader& parent, const std::string& key, Layout::Button& out) {
    const Json* object = parent.Object(key);
    if (object == nullptr) return false;
    JsonEntryReader reader = parent.Nested(*object, key);
    ReadRectFields(reader, out.rect);
    reader.Text("label", out.label);
    reader.Int("fontSize", out.fontSize, 1, 1000);
    return reader.CheckKnownKeys();
}

bool BattleSceneLoader::ReadSolid(JsonEntryReader& parent, const std::string& key, Layout::Solid& out) {
    const Json* object = parent.Object(key);
    if (object == nullptr) return false;
    JsonEntryReader reader = parent.Nested(*object, key);
    reader.Vec3("size", out.size, true);
    reader.Colour("color", out.color);
    return reader.CheckKnownKeys();
}

bool BattleSceneLoader::ReadPose(JsonEntryReader& parent, const std::string& key, Layout::Pose& out) {
    const Json* object = parent.Object(key);
    if (object == nullptr) return false;
    JsonEntryReader reader = parent.Nested(*object, key);
    reader.Vec3("position", out.position);
    reader.Vec3("rotation", out.rotation);
    return reader.CheckKnownKeys();
}

bool BattleSceneLoader::ReadPlaceRow(JsonEntryReader& parent, const std::string& key, Layout::PlaceRow& out) {
    const Json* object = parent.Object(key);
    if (object == nullptr) return false;
    JsonEntryReader reader = parent.Nested(*object, key);
    reader.Vec3("rotation", out.rotation);
    const Json* positions = reader.List("positions");
    if (positions == nullptr) return false;
    // The row's own size sets how many places the file must list. The test also guards the loop
    // below, since indexing a const JSON array past its end is undefined.
    if (positions->size() != out.positions.size())
        return reader.Fail("positions", fmt::format("must list {} places", out.positions.size()));
    // The index goes into the path, so a fault in the fourth place is reported at "positions[3]",
    // and the rest of the row is not read.
    for (size_t i = 0; i < out.positions.size(); ++i)
        if (!reader.Vec3Of((*positions)[i], fmt::format("positions[{}]", i), out.positions[i])) return false;
    return reader.CheckKnownKeys();
}

bool BattleSceneLoader::ReadBarSet(JsonEntryReader& parent, const std::string& key, Layout::Bars& out) {
    const Json* object = parent.Object(key);
    if (object == nullptr) return false;
    JsonEntryReader reader = parent.Nested(*object, key);
    ReadRect(reader, "hp", out.hp) && ReadRect(reader, "mp", out.mp) &&
        ReadText(reader, "hpText", out.hpText) && ReadText(reader, "mpText", out.mpText);
    return reader.CheckKnownKeys();
}

}  // namespace varnhold
