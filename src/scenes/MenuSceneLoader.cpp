/*
 * Turns the menu scene's JSON into a MenuSceneLayout, or into an error message and no layout. Load
 * and LoadText parse first and then join LoadJson, which makes one loader per document; that
 * loader holds the file name, the error and the layout being filled. Read takes the settings and
 * then the windows, and ReadNode and ReadChildren call each other down each widget tree. Every
 * object is read through a JsonEntryReader that knows its path, and its unknown keys are checked
 * after its known ones have been read.
 */
#include "scenes/MenuSceneLoader.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace varnhold {

namespace {

using Json = nlohmann::json;
using platform::JsonEntryReader;
using platform::TextAnchor;
using Direction = platform::Slider::Direction;

// Names must match exactly, case included. The table's order is also the order in which
// OptionalChoice lists the names in its message.
constexpr std::array<std::pair<std::string_view, TextAnchor>, 9> kAlignments{{
    {"UpperLeft", TextAnchor::UpperLeft},
    {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter},
    {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},
    {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
}};

constexpr std::array<std::pair<std::string_view, Direction>, 4> kDirections{{
    {"LeftToRight", Direction::LeftToRight},
    {"RightToLeft", Direction::RightToLeft},
    {"BottomToTop", Direction::BottomToTop},
    {"TopToBottom", Direction::TopToBottom},
}};

using ScrollDirection = platform::Scrollbar::Direction;
// A table apart from kDirections, though the names are the same: OptionalChoice needs the table's
// value type to equal the field's, and a scrollbar's direction is a different enum from a
// slider's.
constexpr std::array<std::pair<std::string_view, ScrollDirection>, 4> kScrollDirections{{
    {"LeftToRight", ScrollDirection::LeftToRight},
    {"RightToLeft", ScrollDirection::RightToLeft},
    {"BottomToTop", ScrollDirection::BottomToTop},
    {"TopToBottom", ScrollDirection::TopToBottom},
}};

constexpr int kLargestFont = 400;
// In seconds, so one hour; the upper bound of timeOutFindEnemy.
constexpr int kLongestSearch = 3600;
// Bounds both the nameCharacterLimit setting and an input field's characterLimit.
constexpr int kLongestName = 64;
// The lower bound handed to optional floats, low enough that a slider's limits may be negative.
constexpr float kLowest = -1.0e6f;

// Optional fields keep the default they were given when absent.
void OptionalBool(JsonEntryReader& r, std::string_view key, bool& out) {
    if (r.Has(key)) r.Bool(key, out);
}
void OptionalColour(JsonEntryReader& r, std::string_view key, platform::Color& out) {
    if (r.Has(key)) r.Colour(key, out);
}
void OptionalText(JsonEntryReader& r, std::string_view key, std::string& out) {
    if (r.Has(key)) r.Text(key, out, true);
}
void OptionalFloat(JsonEntryReader& r, std::string_view key, float& out) {
    if (r.Has(key)) r.Float(key, out, kLowest);
}
void OptionalInt(JsonEntryReader& r, std::string_view key, int& out, int min, int max) {
    if (r.Has(key)) r.Int(key, out, min, max);
}

// Sets `out` to the value paired with the text under `key`. An absent key or an unlisted name
// leaves `out` as it was, and the latter is also reported.
template <class E, size_t N>
void OptionalChoice(JsonEntryReader& r, std::string_view key, E& out,
                    const std::array<std::pair<std::string_view, E>, N>& names) {
    if (!r.Has(key)) return;
    std::string name;
    if (!r.Text(key, name)) return;
    for (const auto& [text, value] : names)
        if (text == name) {
            out = value;
            return;
        }
    // Reached only when no name matched. For a slider's direction the message reads "must be one
    // of LeftToRight, RightToLeft, BottomToTop, TopToBottom".
    std::vector<std::string_view> all;
    for (const auto& entry : names) all.push_back(entry.first);
    r.Fail(key, fmt::format("must be one of {}", fmt::join(all, ", ")));
}

// A point of a rectangle, as fractions of it.
bool Fraction(JsonEntryReader& r, std::string_view key, platform::Vector2& out) {
    if (!r.Vec2(key, out)) return false;
    // Both ends count as inside: (0, 1) passes, while (0.5, 1.2) is refused for its y. `out` has
    // already been written by then, so callers must go by the result.
    const bool inside = out.x >= 0.0f && out.x <= 1.0f && out.y >= 0.0f && out.y <= 1.0f;
    return inside || r.Fail(key, "must lie within [0, 1] on both axes");
}

bool Address(JsonEntryReader& r, std::string_view key, std::string& out) {
    if (!r.Text(key, out)) return false;
    return out.starts_with("https://") || r.Fail(key, "must be an https:// address");
}

// Reads the optional part `key` of a node into `out`.
template <class Part, class ReadPart>
bool OptionalPart(JsonEntryReader& node, const char* key, std::optional<Part>& out, ReadPart read) {
    // An absent part is no fault, but the answer is still node.ok(), so a field of the node that
    // failed earlier stops the chain in ReadParts here.
    if (!node.Has(key)) return node.ok();
    const Json* object = node.Object(key);
    if (object == nullptr) return false;
    JsonEntryReader reader = node.Nested(*object, key);
    // Starts from the part's own defaults, which is what the optional fields keep when their keys
    // are absent.
    Part part;
    read(reader, part);
    if (!reader.CheckKnownKeys()) return false;
    // Assigned last, so a part that failed its key check is never left half read in the node.
    out = std::move(part);
    return true;
}

// Searches depth first in document order and does not test `node` itself. Names may repeat below
// item nodes, and then the first match wins.
const WidgetNode* FindInSubtree(const WidgetNode& node, std::string_view name) {
    for (const WidgetNode& child : node.children) {
        if (child.name == name) return &child;
        if (const WidgetNode* found = FindInSubtree(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

MenuSceneLoader::Result MenuSceneLoader::Load(const std::filesystem::path& path) {
    return LoadDocument(platform::DataDocument::Load(path));
}

MenuSceneLoader::Result MenuSceneLoader::LoadText(std::string_view text, const std::string& fileName) {
    return LoadDocument(platform::DataDocument::Parse(text, fileName));
}

MenuSceneLoader::Result MenuSceneLoader::LoadDocument(const platform::DataDocument::Result& parsed) {
    // A document that could not be read or parsed passes its own message on unchanged.
    if (!parsed) return {std::nullopt, parsed.error};
    return LoadJson(*parsed.document, parsed.fileName);
}

MenuSceneLoader::Result MenuSceneLoader::LoadJson(const Json& document, const std::string& fileName) {
    MenuSceneLoader loader(fileName);
    // On failure the partly filled layout goes away with the loader, so a caller gets either a
    // whole layout or none.
    if (!loader.Read(document)) return {std::nullopt, loader.error};
    return {std::move(loader.layout), ""};
}

bool MenuSceneLoader::Read(const Json& document) {
    JsonEntryReader top(document, file, error, "");
    if (!document.is_object()) return top.FailEntry("must hold one object");
    // The order matters: the first failing step ends the load, and the key check must follow both
    // reads, which tell the reader that "settings" and "windows" are known.
    return ReadSettings(top) && ReadWindows(top) && top.CheckKnownKeys();
}

bool MenuSceneLoader::ReadSettings(JsonEntryReader& top) {
    const Json* object = top.Object("settings");
    if (object == nullptr) return false;
    JsonEntryReader reader(*object, file, error, "settings");
    MenuSceneLayout::Settings& settings = layout.settings;
    // The results of these reads are not looked at one by one; reader.ok() at the end tells
    // whether one of them failed.
    reader.Int("timeOutFindEnemy", settings.timeOutFindEnemy, 1, kLongestSearch);
    Address(reader, "termsOfUseAddress", settings.termsOfUseAddress);
    Address(reader, "privacyPolicyAddress", settings.privacyPolicyAddress);
    reader.Int("nameCharacterLimit", settings.nameCharacterLimit, 1, kLongestName);
    reader.Colour("gray", settings.gray);
    // This key and the next differ only in the case of one letter but belong to different dialogs,
    // so they must not be merged or swapped.
    reader.Colour("backgroundColor", settings.backgroundColor);
    reader.Colour("backGroundColor", settings.backGroundColor);
    OptionalGrid(reader, "inventoryGrid", settings.inventoryGrid);
    OptionalGrid(reader, "shopGrid", settings.shopGrid);
    return reader.ok() && reader.CheckKnownKeys();
}

bool MenuSceneLoader::ReadWindows(JsonEntryReader& top) {
    const Json* windows = top.List("windows");
    if (windows == nullptr) return false;
    Names windowNames;
    for (size_t i = 0; i < windows->size(); ++i) {
        // A fresh set for each window: two windows may both hold a node named Close, but one
        // window may not hold two outside its item nodes.
        Names names;
        WidgetNode window;
        if (!ReadNode((*windows)[i], "windows", i, 1, names, window)) return false;
        // The window's name is known only once its node has been read, so a duplicate is found
        // after its whole tree has been checked.
        if (!windowNames.insert(window.name).second) {
            JsonEntryReader reader((*windows)[i], file, error, "windows/" + window.name);
            return reader.Fail("name", "is the name of another window");
        }
        layout.windows.push_back(std::move(window));
    }
    return true;
}

bool MenuSceneLoader::ReadNode(const Json& json, const std::string& parentPath, size_t index, int depth,
                               Names& names, WidgetNode& out) {
    // Until the name is known, messages can only point to the node by its place, as in
    // "windows[2]" or "windows/WarWindow[0]". The second reader below uses the named path instead.
    JsonEntryReader unnamed(json, file, error, fmt::format("{}[{}]", parentPath, index));
    if (!json.is_object()) return unnamed.FailEntry("must be an object");
    if (!unnamed.Text("name", out.name)) return false;
    // The slash separates the names in a path, so a name holding one would make the paths in
    // messages ambiguous.
    if (out.name.find('/') != std::string::npos) return unnamed.Fail("name", "must not hold \"/\"");
    const std::string path = parentPath + "/" + out.name;
    JsonEntryReader node(json, file, error, path);
    // The name was read through the other reader; without this the key check at the end would take
    // it for an unknown key.
    node.Skip("name");
    // A window has depth 1, so depth 24 is still read and 25 is refused. The test comes before the
    // children are read, which bounds the recursion.
    if (depth > kDeepestNode) return node.FailEntry(fmt::format("is nested deeper than {}", kDeepestNode));
    // An item's own name also goes into the enclosing set, so items side by side need different
    // names even though their contents may repeat.
    if (!names.insert(out.name).second) return node.Fail("name", "is used twice in its window");
    OptionalBool(node, "active", out.active);
    OptionalBool(node, "item", out.item);
    OptionalBool(node, "clip", out.clip);
    if (!ReadRect(node, out.rect) || !ReadParts(node, out)) return false;
    // Nodes below an item are checked against a set of their own, so repeated cells can use the
    // same child names without clashing with each other or with the rest of the window.
    Names itemNames;
    if (!ReadChildren(node, path, depth, out.item ? itemNames : names, out)) return false;
    // The input field check searches out.children, so it has to come after ReadChildren.
    return CheckInputField(node, out) && node.CheckKnownKeys();
}

bool MenuSceneLoader::ReadChildren(JsonEntryReader& reader, const std::string& path, int depth, Names& names,
                                   WidgetNode& out) {
    if (!reader.Has("children")) return true;
    const Json* children = reader.List("children");
    if (children == nullptr) return false;
    // Sized once before the loop, so each child is read in place and the reference handed to
    // ReadNode stays valid.
    out.children.resize(children->size());
    for (size_t i = 0; i < children->size(); ++i)
        if (!ReadNode((*children)[i], path, i, depth + 1, names, out.children[i])) return false;
    return true;
}

bool MenuSceneLoader::ReadParts(JsonEntryReader& node, WidgetNode& out) {
    // The parts are independent of each other and a node may have several; the chain ends at the
    // first one that fails.
    return OptionalPart(node, "image", out.image, ReadImage) &&
           OptionalPart(node, "text", out.text, ReadText) &&
           OptionalPart(node, "button", out.button,
                        [](JsonEntryReader& r, WidgetNode::Button& b) {
                            OptionalBool(r, "interactable", b.interactable);
                        }) &&
           OptionalPart(node, "slider", out.slider, ReadSlider) &&
           OptionalPart(node, "scrollbar", out.scrollbar, ReadScrollbar) &&
           OptionalPart(node, "inputField", out.inputField, ReadInputField) &&
           OptionalPart(node, "canvas", out.canvas, ReadCanvas);
}

// "anchor" places the rectangle at one point of its parent; "fill" (or anchorMin and anchorMax) spans it,
// and then "size" is what the rectangle adds to the span (0: the span itself).
bool MenuSceneLoader::ReadRect(JsonEntryReader& node, WidgetNode::Rect& out) {
    const Json* object = node.Object("rect");
    if (object == nullptr) return false;
    JsonEntryReader r = node.Nested(*object, "rect");
    bool spans = false;
    OptionalBool(r, "fill", spans);
    // With "fill" true the anchor keys are not read at all. With neither "fill" nor an anchor key,
    // the rectangle keeps its default anchors.
    if (spans) {
        out.anchorMin = {0.0f, 0.0f};
        out.anchorMax = {1.0f, 1.0f};
    } else if (r.Has("anchorMin") || r.Has("anchorMax")) {
        // Either key alone leads here, and both are then read, since a span needs both corners.
        spans = Fraction(r, "anchorMin", out.anchorMin) && Fraction(r, "anchorMax", out.anchorMax);
    } else if (r.Has("anchor") && Fraction(r, "anchor", out.anchorMin)) {
        // Equal corners make the anchor a point: "anchor" (0.5, 1) gives anchorMin and anchorMax
        // both (0.5, 1).
        out.anchorMax = out.anchorMin;
    }
    if (r.Has("pivot")) Fraction(r, "pivot", out.pivot);
    if (r.Has("position")) r.Vec2("position", out.position);
    if (spans) {
        // Zeroed first so that the struct's default size is not added to the span. A "size" of
        // (-40, 0) in a filled parent 1000 wide gives a width of 960.
        out.size = {0.0f, 0.0f};
        if (r.Has("size")) r.Vec2("size", out.size);
    } else {
        // A rectangle at a point has no span to take its size from, so "size" is read here without
        // asking whether it is present.
        r.Vec2("size", out.size, true);
    }
    return r.CheckKnownKeys();
}

void MenuSceneLoader::ReadImage(JsonEntryReader& r, WidgetNode::Image& out) {
    OptionalText(r, "sprite", out.sprite);
    OptionalColour(r, "color", out.color);
    OptionalBool(r, "raycastTarget", out.raycastTarget);
}

void MenuSceneLoader::ReadText(JsonEntryReader& r, WidgetNode::Text& out) {
    // The text and its font size have no Has test in front of them, unlike the optional fields
    // below.
    r.Text("text", out.text, true);
    r.Int("fontSize", out.fontSize, 1, kLargestFont);
    OptionalChoice(r, "alignment", out.alignment, kAlignments);
    OptionalColour(r, "color", out.color);
    OptionalBool(r, "wrap", out.wrap);
    OptionalBool(r, "richText", out.richText);
    OptionalBool(r, "raycastTarget", out.raycastTarget);
}

void MenuSceneLoader::ReadSlider(JsonEntryReader& r, WidgetNode::Slider& out) {
    OptionalFloat(r, "minValue", out.minValue);
    OptionalFloat(r, "maxValue", out.maxValue);
    OptionalFloat(r, "value", out.value);
    OptionalBool(r, "wholeNumbers", out.wholeNumbers);
    OptionalBool(r, "interactable", out.interactable);
    OptionalChoice(r, "direction", out.direction, kDirections);
    // Compared after both limits are read, so a limit given alone is checked against the other's
    // default. Equal limits pass, and ok() keeps an earlier fault's message from being followed by
    // this one.
    if (r.ok() && out.maxValue < out.minValue) r.Fail("maxValue", "must not be below minValue");
}

void MenuSceneLoader::OptionalGrid(JsonEntryReader& settings, const char* key,
                                   MenuSceneLayout::TowerGrid& out) {
    // An absent grid keeps the defaults of TowerGrid, and nothing is read once an earlier setting
    // has failed.
    if (!settings.ok() || !settings.Has(key)) return;
    const Json* object = settings.Object(key);
    if (object == nullptr) return;
    JsonEntryReader reader = settings.Nested(*object, key);
    ReadTowerGrid(reader, out);
    reader.CheckKnownKeys();
}

// No field here is treated as optional: a grid is written out whole or its key is left out.
void MenuSceneLoader::ReadTowerGrid(JsonEntryReader& r, MenuSceneLayout::TowerGrid& out) {
    r.Float("distanceBetweenItems", out.distanceBetweenItems, 0.0f);
    r.Float("IndentOfSide", out.IndentOfSide, 0.0f);
    r.Float("IndentOfUp", out.IndentOfUp, 0.0f);
    r.Int("countItemsInLine", out.countItemsInLine, 1, 20);
    r.Int("countItemsInCollum", out.countItemsInCollum, 1, 20);
    r.Int("defaultSizeIcon", out.defaultSizeIcon, 1, 1080);
    r.Int("sizeEquipTower", out.sizeEquipTower, 1, 1080);
    r.Colour("currentCategory", out.currentCategory);
    r.Colour("anotherCategories", out.anotherCategories);
}

void MenuSceneLoader::ReadScrollbar(JsonEntryReader& r, WidgetNode::Scrollbar& out) {
    OptionalFloat(r, "value", out.value);
    OptionalFloat(r, "size", out.size);
    OptionalInt(r, "numberOfSteps", out.numberOfSteps, 0, 1000);
    OptionalBool(r, "interactable", out.interactable);
    OptionalChoice(r, "direction", out.direction, kScrollDirections);
    // Tests the final value, whether from the file or the default. The ok() in the next line means
    // that when both are out of range only "value" is reported.
    if (r.ok() && !(out.value >= 0.0f && out.value <= 1.0f)) r.Fail("value", "must lie within [0, 1]");
    if (r.ok() && !(out.size >= 0.0f && out.size <= 1.0f)) r.Fail("size", "must lie within [0, 1]");
}

void MenuSceneLoader::ReadInputField(JsonEntryReader& r, WidgetNode::InputField& out) {
    OptionalInt(r, "characterLimit", out.characterLimit, 0, kLongestName);
    // Only the names are stored here; the children they refer to are not read yet, so
    // CheckInputField tests them later.
    r.Text("textComponent", out.textComponent);
    OptionalText(r, "placeholder", out.placeholder);
}

void MenuSceneLoader::ReadCanvas(JsonEntryReader& r, WidgetNode::Canvas& out) {
    OptionalInt(r, "sortingOrder", out.sortingOrder, -1000, 1000);
    OptionalBool(r, "overrideSorting", out.overrideSorting);
    if (r.Has("matchWidthOrHeight")) r.Float("matchWidthOrHeight", out.matchWidthOrHeight, 0.0f);
    // The read above sets only the lower bound, so the upper one is tested here.
    if (r.ok() && out.matchWidthOrHeight > 1.0f) r.Fail("matchWidthOrHeight", "must lie within [0, 1]");
}

// The texts an input field names must be texts of its own subtree.
bool MenuSceneLoader::CheckInputField(JsonEntryReader& node, const WidgetNode& out) {
    if (!out.inputField) return true;
    // Pairs the field name used in the message with a pointer to the stored name, so both go
    // through the same test.
    const auto names = {std::pair{"inputField.textComponent", &out.inputField->textComponent},
                        std::pair{"inputField.placeholder", &out.inputField->placeholder}};
    for (const auto& [field, name] : names) {
        // An empty name refers to no child, as when the optional placeholder is left out.
        if (name->empty()) continue;
        const WidgetNode* shown = FindInSubtree(out, *name);
        // Finding the name is not enough, the node must have a text part. Since the search returns
        // its first match, a node without a text hides a later one of the same name.
        if (shown == nullptr || !shown->text)
            return node.Fail(field, fmt::format("must name a child with a text (\"{}\" is not one)", *name));
    }
    return true;
}

}  // namespace varnhold
