/*
 * Turns the chest and wheel JSON into settings, stopping at the first fault. LoadFile parses the
 * file and passes the document to LoadJson, whose helper reads the prices first and then the wheel
 * fields in order. The helpers share one error string: a false return means the message is there
 * and the caller must give up at once.
 */
#include "account/ChestWheelLoader.h"

#include <fmt/format.h>

#include "platform/data/DataDocument.h"
#include "platform/data/JsonEntryReader.h"

namespace varnhold {

namespace {
using Json = nlohmann::json;
using platform::JsonEntryReader;

constexpr int kHighestPrice = 1'000'000;
constexpr int kHighestAmount = 1'000'000;
// None is among the names, yet ReadField goes on only with Gold, Crystal and Chest.
constexpr std::array<std::string_view, 4> kPaidFields = {"None", "Gold", "Crystal", "Chest"};
constexpr std::array<std::string_view, 4> kChests = {"Wooden", "Silver", "Gold", "Legendary"};

bool ReadPrices(JsonEntryReader& top, const std::string& file, std::string& error, ChestWheelSettings& out) {
    const Json* prices = top.Object("chestPrices");
    if (!prices) return false;
    JsonEntryReader reader(*prices, file, error, "chestPrices");
    return reader.Int("woodenChestPrise", out.woodenChestPrise, 0, kHighestPrice) &&
           reader.Int("silverChestPrise", out.silverChestPrise, 0, kHighestPrice) &&
           reader.Int("goldenChestPrise", out.goldenChestPrise, 0, kHighestPrice) &&
           reader.Int("legendaryChestPrise", out.legendaryChestPrise, 0, kHighestPrice) &&
           reader.CheckKnownKeys();
}

// The reward kind decides which further field is required: Gold and Crystal need a count of at
// least 1, Chest needs typeChest and leaves count at 0.
bool ReadField(const Json& value, const std::string& path, const std::string& file, std::string& error,
               WheelField& field) {
    // Made before the object check so that the failure can name the entry's path.
    JsonEntryReader reader(value, file, error, path);
    if (!value.is_object()) return reader.FailEntry("must be an object");
    if (!reader.Text("name", field.name) || !reader.Enum("spinRewardType", field.spinRewardType, kPaidFields))
        return false;
    switch (field.spinRewardType) {
        case SpinRewardType::Gold:
        case SpinRewardType::Crystal:
            if (!reader.Int("count", field.count, 1, kHighestAmount)) return false;
            break;
        case SpinRewardType::Chest:
            if (!reader.Enum("typeChest", field.typeChest, kChests)) return false;
            break;
        default:
            return reader.Fail("spinRewardType", "must be Gold, Crystal or Chest");
    }
    return reader.CheckKnownKeys();
}

bool Read(const Json& document, const std::string& file, std::string& error, ChestWheelSettings& out) {
    if (!document.is_object()) {
        error = fmt::format("{}: must hold one JSON object", file);
        return false;
    }
    JsonEntryReader top(document, file, error, "");
    std::string about;
    // Optional; the text is read into a local and dropped, so it never reaches the settings.
    if (top.Has("_about") && !top.Text("_about", about)) return false;
    if (!ReadPrices(top, file, error, out)) return false;
    const Json* wheel = top.List("wheel");
    if (!wheel) return false;
    if (wheel->size() < 2) return top.Fail("wheel", "must hold at least two fields");
    for (size_t i = 0; i < wheel->size(); ++i) {
        WheelField field;
        // The path carries the zero-based index, so a fault in the third field is reported under
        // wheel[2].
        if (!ReadField((*wheel)[i], fmt::format("wheel[{}]", i), file, error, field)) return false;
        // Fields are appended, so out must arrive with an empty wheel, as LoadJson's fresh Result
        // does.
        out.wheel.push_back(std::move(field));
    }
    return top.CheckKnownKeys();
}
}  // namespace

ChestWheelLoader::Result ChestWheelLoader::LoadFile(const std::filesystem::path& path) {
    const platform::DataDocument::Result parsed = platform::DataDocument::Load(path);
    if (!parsed) return {{}, parsed.error};
    return LoadJson(*parsed.document, parsed.fileName);
}

ChestWheelLoader::Result ChestWheelLoader::LoadJson(const Json& document, const std::string& fileName) {
    Result result;
    // Read may have filled some prices or fields before failing, so default settings go back with
    // the error instead of a half-filled set.
    if (!Read(document, fileName, result.error, result.settings)) return {{}, result.error};
    return result;
}

}  // namespace varnhold
