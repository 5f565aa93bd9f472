#pragma once
// Loads the battle scene's layout file and checks every field; a fault gives a message naming the file,
// the entry and the field instead of a layout.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/DataDocument.h"
#include "platform/data/JsonEntryReader.h"
#include "scenes/BattleSceneLayout.h"

namespace varnhold {

class BattleSceneLoader {
public:
    using Json = nlohmann::json;
    static constexpr const char* kFileName = "battle_scene.json";

    struct Result {
        std::optional<BattleSceneLayout> layout;  // empty when loading failed
        std::string error;
        explicit operator bool() const { return layout.has_value(); }
    };

    static Result LoadFile(const std::filesystem::path& path);
    // `fileName` is the name the messages use.
    static Result LoadText(std::string_view text, const std::string& fileName);
    static Result LoadJson(const Json& document, const std::string& fileName);

private:
    using Layout = BattleSceneLayout;
    using JsonEntryReader = platform::JsonEntryReader;

    explicit BattleSceneLoader(std::string fileName) : file(std::move(fileName)) {}

    static Result LoadDocument(const platform::DataDocument::Result& parsed);
    bool Read(const Json& document);
    // Opens a top-level section and reads it with `read`; false on any fault.
    template <class ReadSection>
    bool Section(JsonEntryReader& top, const char* key, ReadSection read);
    void ReadClock(JsonEntryReader& reader);
    void ReadField(JsonEntryReader& reader);
    void ReadCastles(JsonEntryReader& reader);
    void ReadPlaces(JsonEntryReader& reader);
    void ReadUnitContainers(JsonEntryReader& reader);
    void ReadMarker(JsonEntryReader& reader);
    void ReadCamera(JsonEntryReader& reader);
    void ReadBars(JsonEntryReader& reader);
    void ReadTexts(JsonEntryReader& reader);
    void ReadPanels(JsonEntryReader& reader);
    void ReadSkillImage(JsonEntryReader& reader);
    void ReadUnitButtons(JsonEntryReader& reader);
    void ReadWindows(JsonEntryReader& reader);
    void ReadTowerWindow(JsonEntryReader& reader);
    // Layouts that read well but make no battle: castles or places off the field or on one spot.
    bool CheckCastles();
    bool CheckPlaces();
    static std::string OffField(platform::Vector2 half);

    // Readers of nested objects under `key` of `parent`.
    static bool ReadRect(JsonEntryReader& parent, const std::string& key, Layout::Rect& out);
    static bool ReadText(JsonEntryReader& parent, const std::string& key, Layout::Text& out);
    static bool ReadButton(JsonEntryReader& parent, const std::string& key, Layout::Button& out);
    static bool ReadSolid(JsonEntryReader& parent, const std::string& key, Layout::Solid& out);
    static bool ReadPose(JsonEntryReader& parent, const std::string& key, Layout::Pose& out);
    static bool ReadPlaceRow(JsonEntryReader& parent, const std::string& key, Layout::PlaceRow& out);
    static bool ReadBarSet(JsonEntryReader& parent, const std::string& key, Layout::Bars& out);
    static bool ReadRectFields(JsonEntryReader& reader, Layout::Rect& out);

    std::string file;
    std::string error;
    Layout layout;
};

}  // namespace varnhold
