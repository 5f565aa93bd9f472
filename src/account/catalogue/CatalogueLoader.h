#pragma once
// Loads the item catalogue from its JSON file and checks every field and every rule the game relies on;
// a fault gives a message naming the file, the entry and the field instead of a catalogue.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "account/catalogue/Catalogue.h"
#include "platform/data/DataDocument.h"
#include "platform/data/JsonEntryReader.h"

namespace varnhold {

class CatalogueLoader {
public:
    using Json = nlohmann::json;

    struct Result {
        std::shared_ptr<Catalogue> catalogue;  // null when loading failed
        std::string error;
        explicit operator bool() const { return catalogue != nullptr; }
    };

    // The length of a stored unit-level list, which the player's base must match.
    static constexpr size_t playerBaseUnitCount = 9;
    // The start layouts hand out the tower ids 1 to 6, so ids 0 to 6 must exist.
    static constexpr size_t minimumTowerCount = 7;
    static constexpr size_t towerLevelCount = 9;

    static Result LoadFile(const std::filesystem::path& path);
    // `fileName` is the name the messages use ("catalogue.json").
    static Result LoadText(std::string_view text, const std::string& fileName);
    static Result LoadJson(const Json& document, const std::string& fileName);

private:
    using JsonEntryReader = platform::JsonEntryReader;

    explicit CatalogueLoader(std::string fileName) : file(std::move(fileName)) {}

    static Result LoadDocument(const platform::DataDocument::Result& parsed);
    bool Read(const Json& document);
    bool ReadShells(JsonEntryReader& top);
    bool ReadShell(const Json& entry, size_t index);
    bool ReadFields(JsonEntryReader& top);
    bool ReadField(const Json& entry, size_t index);
    bool ReadTowers(JsonEntryReader& top);
    bool ReadTower(const Json& entry, size_t index);
    void ReadTowerMain(JsonEntryReader& reader, TowerData& tower, size_t index);
    void ReadTowerShop(JsonEntryReader& reader, TowerData& tower);
    bool ReadLevels(JsonEntryReader& reader, TowerData& tower);
    bool ReadLevel(JsonEntryReader reader, const TowerData& tower, TowerLevelModel& level);
    bool ReadBases(JsonEntryReader& top);
    bool ReadBase(const Json& entry, size_t index);
    bool ReadCastle(JsonEntryReader reader, CastleData& castle);
    bool ReadUnits(JsonEntryReader& reader, BaseData& base);
    bool ReadUnit(const Json& entry, const std::string& entryName, MobData& unit);
    void ReadUnitMain(JsonEntryReader& reader, UnitMainSettings& settings);
    void ReadUnitShop(JsonEntryReader& reader, UnitShopSettings& settings);
    bool ReadUnitModel(JsonEntryReader reader, const UnitMainSettings& settings, UnitModel& model);
    bool ReadUnitShell(JsonEntryReader& reader, const UnitMainSettings& settings, UnitModel& model);
    bool ReadParts(JsonEntryReader& reader, std::string_view key, std::vector<ModelPart>& parts);
    bool ReadPart(JsonEntryReader reader, ModelPart& part);
    bool CheckTowerList(JsonEntryReader& top);
    bool CheckPlayerBase();
    // Template names become resource names, so each is used once per kind.
    bool ClaimName(JsonEntryReader& reader, std::string_view field, std::string_view kind,
                   const std::string& name);
    static std::string EntryName(std::string_view list, size_t index, const Json& entry,
                                 std::string_view key);

    std::string file;
    std::string error;
    Catalogue catalogue;
    std::map<std::string, std::shared_ptr<const ShellModel>, std::less<>> shellsByName;
    std::map<std::string, std::shared_ptr<const FieldModel>, std::less<>> fieldsByName;
    std::set<std::string, std::less<>> claimedNames;
};

}  // namespace varnhold
