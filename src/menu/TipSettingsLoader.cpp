#include "menu/TipSettingsLoader.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "account/catalogue/JsonEntryReader.h"

namespace varnhold {

namespace {
using Json = nlohmann::json;

bool ReadTips(const Json& document, const std::string& file, std::string& error, TipSettings& out) {
    if (!document.is_object()) {
        error = fmt::format("{}: must hold one JSON object", file);
        return false;
    }
    JsonEntryReader top(document, file, error, "");
    const Json* list = top.List("Tips");
    if (!list) return false;
    if (list->empty()) return top.Fail("Tips", "must hold at least one tip");
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& tip = (*list)[i];
        JsonEntryReader entry(tip, file, error, fmt::format("Tips[{}]", i));
        if (!tip.is_string()) return entry.FailEntry("must be a text");
        if (tip.get_ref<const std::string&>().empty()) return entry.FailEntry("must not be empty");
        out.Tips.push_back(tip.get<std::string>());
    }
    return top.CheckKnownKeys();
}
}  // namespace

TipSettingsLoader::Result TipSettingsLoader::LoadFile(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, fmt::format("{}: cannot be read from {}", name, path.string())};
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), name);
}

TipSettingsLoader::Result TipSettingsLoader::LoadText(std::string_view text, const std::string& fileName) {
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& e) {
        return {{}, fmt::format("{}: is not valid JSON ({})", fileName, e.what())};
    }
    return LoadJson(document, fileName);
}

TipSettingsLoader::Result TipSettingsLoader::LoadJson(const Json& document, const std::string& fileName) {
    Result result;
    if (!ReadTips(document, fileName, result.error, result.settings)) return {{}, result.error};
    return result;
}

}  // namespace varnhold
