#pragma once
// Loads the menu scene's data file (scene values and the windows' widget trees) and checks every field;
// a fault gives a message "file: entry: field ..." naming the node's path (windows/WarWindow/playButton).
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/data/DataDocument.h"
#include "platform/data/JsonEntryReader.h"
#include "scenes/MenuSceneLayout.h"

namespace varnhold {

class MenuSceneLoader {
public:
    using Json = nlohmann::json;
    static constexpr const char* kFileName = "menu_scene.json";
    // Nodes nested deeper than this are refused rather than read.
    static constexpr int kDeepestNode = 24;

    struct Result {
        std::optional<MenuSceneLayout> layout;  // empty when loading failed
        std::string error;
        explicit operator bool() const { return layout.has_value(); }
    };

    static Result Load(const std::filesystem::path& path);
    // `fileName` is the name the messages use.
    static Result LoadText(std::string_view text, const std::string& fileName);
    static Result LoadJson(const Json& document, const std::string& fileName);

private:
    using JsonEntryReader = platform::JsonEntryReader;
    using Names = std::set<std::string, std::less<>>;

    explicit MenuSceneLoader(std::string fileName) : file(std::move(fileName)) {}

    static Result LoadDocument(const platform::DataDocument::Result& parsed);

    bool Read(const Json& document);
    bool ReadSettings(JsonEntryReader& top);
    bool ReadWindows(JsonEntryReader& top);
    // `path` is the parent's path; `names` collects the names of the window's subtree.
    bool ReadNode(const Json& json, const std::string& parentPath, size_t index, int depth, Names& names,
                  WidgetNode& out);
    bool ReadChildren(JsonEntryReader& reader, const std::string& path, int depth, Names& names,
                      WidgetNode& out);
    static bool ReadParts(JsonEntryReader& reader, WidgetNode& out);
    static bool ReadRect(JsonEntryReader& node, WidgetNode::Rect& out);
    static void ReadImage(JsonEntryReader& reader, WidgetNode::Image& out);
    static void ReadText(JsonEntryReader& reader, WidgetNode::Text& out);
    static void ReadSlider(JsonEntryReader& reader, WidgetNode::Slider& out);
    static void OptionalGrid(JsonEntryReader& settings, const char* key, MenuSceneLayout::TowerGrid& out);
    static void ReadTowerGrid(JsonEntryReader& reader, MenuSceneLayout::TowerGrid& out);
    static void ReadScrollbar(JsonEntryReader& reader, WidgetNode::Scrollbar& out);
    static void ReadInputField(JsonEntryReader& reader, WidgetNode::InputField& out);
    static void ReadCanvas(JsonEntryReader& reader, WidgetNode::Canvas& out);
    static bool CheckInputField(JsonEntryReader& reader, const WidgetNode& node);

    std::string file;
    std::string error;
    MenuSceneLayout layout;
};

}  // namespace varnhold
