/*
 * Turns the unit tree's JSON into a UnitTreeLayout, or into an error text at the first fault. Load
 * reads the bytes, LoadText parses them and LoadJson walks the document; each hands over to the
 * next, so a caller can enter at whichever step fits its input. The walk goes cells, skill,
 * levels, because the skill's prerequisites are matched against the cells already read. Check is a
 * separate step for a finished layout: it compares unit names with a base and node names with the
 * UnitShopWindow tree, and changes neither.
 */
#include "scenes/UnitTreeLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "account/catalogue/BaseData.h"
#include "platform/data/JsonEntryReader.h"
#include "scenes/MenuSceneLayout.h"

namespace varnhold {

namespace {

using Json = nlohmann::json;
using platform::JsonEntryReader;
using Names = std::set<std::string, std::less<>>;

// Upper bounds handed to the reader with 0 as the lower one: 0 to 89 for a mark's level index, 0
// to 1000000 for the relearn price.
constexpr int kHighestLevel = 89;
constexpr int kHighestPrice = 1000000;

// An absent key is fine and leaves `out` as it was; a present one must be a list of non-empty
// strings. Names are appended while reading, so after a failure `out` can hold those before the
// bad entry.
bool ReadNames(JsonEntryReader& r, std::string_view key, std::vector<std::string>& out) {
    if (!r.Has(key)) return true;
    const Json* list = r.List(key);
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& name = (*list)[i];
        // The type test has to come first, since get_ref throws on a value that is not a string.
        if (!name.is_string() || name.get_ref<const std::string&>().empty())
            return r.Fail(fmt::format("{}[{}]", key, i), "must be a node name");
        out.push_back(name.get<std::string>());
    }
    return true;
}

// Prerequisites must be cells listed before, so the tree can be drawn in list order.
bool Earlier(JsonEntryReader& r, const std::vector<std::string>& previous, const Names& cells) {
    // With cells A and B read so far, previous ["A", "C"] fails as previous[1]. An empty list
    // passes; callers that need a prerequisite test for that themselves.
    for (size_t i = 0; i < previous.size(); ++i)
        if (!cells.contains(previous[i]))
            return r.Fail(fmt::format("previous[{}]", i), "must name a cell listed before this one");
    return true;
}

bool ReadCell(const Json& json, JsonEntryReader& entry, Names& cells, UnitTreeLayout::Cell& out) {
    if (!json.is_object()) return entry.FailEntry("must be an object");
    entry.Text("node", out.node);
    entry.Text("unit", out.unit);
    if (entry.Has("root")) entry.Bool("root", out.root);
    if (!ReadNames(entry, "previous", out.previous) || !ReadNames(entry, "branches", out.branches))
        return false;
    // The cell's own node is not in `cells` yet, so naming itself is refused just like naming a
    // later cell. That keeps the links free of loops.
    if (!entry.ok() || !Earlier(entry, out.previous, cells)) return false;
    // A cell with no way in is allowed only as the root. A root may still list earlier cells.
    if (!out.root && out.previous.empty())
        return entry.Fail("previous", "must name a cell unless root is set");
    // `second` is false when the name was already in the set, which is how a repeated node is
    // noticed.
    if (!cells.insert(out.node).second) return entry.Fail("node", "is the node of another cell");
    return entry.CheckKnownKeys();
}

bool ReadCells(JsonEntryReader& top, const std::string& file, std::string& error, UnitTreeLayout& out) {
    const Json* list = top.List("cells");
    if (!list) return false;
    Names cells;
    for (size_t i = 0; i < list->size(); ++i) {
        // The label leads messages to the entry: a fault in the third cell is reported under
        // cells[2].
        JsonEntryReader entry((*list)[i], file, error, fmt::format("cells[{}]", i));
        UnitTreeLayout::Cell cell;
        if (!ReadCell((*list)[i], entry, cells, cell)) return false;
        out.cells.push_back(std::move(cell));
    }
    // Counted after the loop, when all cells are known. An empty list gives 0 and two marked cells
    // give 2; both fail.
    const auto roots = std::ranges::count_if(out.cells, [](const auto& cell) { return cell.root; });
    return roots == 1 || top.Fail("cells", "must hold exactly one root cell");
}

// Unlike a cell that is not the root, the skill may have no previous cells at all.
bool ReadSkill(JsonEntryReader& top, const std::string& file, std::string& error, UnitTreeLayout& out) {
    const Json* object = top.Object("skill");
    if (!object) return false;
    JsonEntryReader r(*object, file, error, "skill");
    r.Text("node", out.skill.node);
    if (!ReadNames(r, "previous", out.skill.previous) || !ReadNames(r, "branches", out.skill.branches))
        return false;
    // Built from the stored cells, so ReadCells must have run before. Any cell of the tree counts
    // as listed earlier for the skill.
    Names cells;
    for (const auto& cell : out.cells) cells.insert(cell.node);
    return r.ok() && Earlier(r, out.skill.previous, cells) && r.CheckKnownKeys();
}

bool ReadLevels(JsonEntryReader& top, const std::string& file, std::string& error, UnitTreeLayout& out) {
    const Json* list = top.List("levels");
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        JsonEntryReader r((*list)[i], file, error, fmt::format("levels[{}]", i));
        // The reader is made before this test so that the failure carries the label of the entry.
        if (!(*list)[i].is_object()) return r.FailEntry("must be an object");
        UnitTreeLayout::Level level;
        r.Text("node", level.node);
        r.Int("level", level.level, 0, kHighestLevel);
        if (!r.CheckKnownKeys()) return false;
        out.levels.push_back(std::move(level));
    }
    return true;
}

bool Read(const Json& document, const std::string& file, std::string& error, UnitTreeLayout& out) {
    JsonEntryReader top(document, file, error, "");
    if (!document.is_object()) return top.FailEntry("must hold one object");
    top.Int("priceRelearn", out.priceRelearn, 0, kHighestPrice);
    top.Float("branchSeconds", out.branchSeconds, 0.0f);
    // `&&` stops at the first part that fails, so nothing after a fault is read. ReadCells must
    // stay ahead of ReadSkill, which looks at out.cells.
    return top.ok() && ReadCells(top, file, error, out) && ReadSkill(top, file, error, out) &&
           ReadLevels(top, file, error, out) && top.CheckKnownKeys();
}

// Searches depth first and counts the starting node itself as a match, so a window's own name is
// found too.
bool HasNode(const WidgetNode& node, std::string_view name) {
    if (node.name == name) return true;
    return std::ranges::any_of(node.children,
                               [name](const WidgetNode& child) { return HasNode(child, name); });
}

// Gives the message for the first absent name in list order, or nothing when all are present.
std::optional<std::string> MissingNode(const WidgetNode& window, const std::string& entry,
                                       const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (!HasNode(window, name))
            return fmt::format("{}: {}: node \"{}\" is not in the UnitShopWindow tree",
                               UnitTreeLoader::kFileName, entry, name);
    return std::nullopt;
}

}  // namespace

UnitTreeLoader::Result UnitTreeLoader::Load(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    // Binary mode hands the bytes to the parser without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, fmt::format("{}: cannot be read from {}", name, path.string())};
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), name);
}

UnitTreeLoader::Result UnitTreeLoader::LoadText(std::string_view text, const std::string& fileName) {
    Json document;
    // Json::parse throws on malformed text; the catch turns that into an ordinary failed Result.
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& e) {
        return {std::nullopt, fmt::format("{}: is not valid JSON ({})", fileName, e.what())};
    }
    return LoadJson(document, fileName);
}

UnitTreeLoader::Result UnitTreeLoader::LoadJson(const Json& document, const std::string& fileName) {
    UnitTreeLayout layout;
    std::string error;
    // A partly filled layout is dropped here: a failed Result has no layout, and a good one has an
    // empty error.
    if (!Read(document, fileName, error, layout)) return {std::nullopt, error};
    return {std::move(layout), ""};
}

// Units are checked before nodes, and the first mismatch ends the check. Messages carry kFileName,
// whatever name the text was loaded under.
std::optional<std::string> UnitTreeLoader::Check(const UnitTreeLayout& layout, const BaseData& base,
                                                 const MenuSceneLayout& menu) {
    for (size_t i = 0; i < layout.cells.size(); ++i) {
        const auto& cell = layout.cells[i];
        // Each entry of mobAssets is dereferenced until one matches, so the list must hold no null
        // pointers.
        const bool known = std::ranges::any_of(
            base.mobAssets, [&cell](const auto& unit) { return unit->Name() == cell.unit; });
        if (!known)
            return fmt::format("{}: cells[{}]: field \"unit\" names no unit of base \"{}\" (\"{}\")",
                               kFileName, i, base.Name, cell.unit);
    }
    // With no such window in the menu there is nothing to compare nodes with, so the layout passes
    // on its units alone.
    const WidgetNode* window = menu.Window("UnitShopWindow");
    if (!window) return std::nullopt;
    for (size_t i = 0; i < layout.cells.size(); ++i) {
        // A copy, so the cell's own node can be added at the end. If both a branch and the node
        // are absent, the branch is reported.
        std::vector<std::string> names = layout.cells[i].branches;
        names.push_back(layout.cells[i].node);
        if (auto missing = MissingNode(*window, fmt::format("cells[{}]", i), names)) return missing;
    }
    std::vector<std::string> skill = layout.skill.branches;
    skill.push_back(layout.skill.node);
    if (auto missing = MissingNode(*window, "skill", skill)) return missing;
    for (size_t i = 0; i < layout.levels.size(); ++i)
        if (auto missing = MissingNode(*window, fmt::format("levels[{}]", i), {layout.levels[i].node}))
            return missing;
    return std::nullopt;
}

}  // namespace varnhold
