/*
 * Reads tips from a file, a text or parsed JSON, all of which end in LoadJson and the same checks.
 * The first fault stops the reading, and its message travels back in Result::error.
 */
#include "menu/TipSettingsLoader.h"

#include <fmt/format.h>

#include "platform/data/JsonEntryReader.h"

namespace varnhold {

namespace {
using Json = nlohmann::json;
using platform::JsonEntryReader;

// Every path that returns false has to leave a message in error, since Result judges success by
// that text alone.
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
        // The index in the entry name counts from zero, so a fault in the third tip is reported
        // for Tips[2].
        JsonEntryReader entry(tip, file, error, fmt::format("Tips[{}]", i));
        // The type is checked first because get_ref throws on a value that is not a string.
        if (!tip.is_string()) return entry.FailEntry("must be a text");
        if (tip.get_ref<const std::string&>().empty()) return entry.FailEntry("must not be empty");
        out.Tips.push_back(tip.get<std::string>());
    }
    // This check can still reject a document whose tips are all valid.
    return top.CheckKnownKeys();
}
}  // namespace

TipSettingsLoader::Result TipSettingsLoader::LoadFile(const std::filesystem::path& path) {
    return LoadDocument(platform::DataDocument::Load(path));
}

TipSettingsLoader::Result TipSettingsLoader::LoadText(std::string_view text, const std::string& fileName) {
    return LoadDocument(platform::DataDocument::Parse(text, fileName));
}

TipSettingsLoader::Result TipSettingsLoader::LoadDocument(const platform::DataDocument::Result& parsed) {
    // A document that could not be loaded or parsed keeps its own message.
    if (!parsed) return {{}, parsed.error};
    return LoadJson(*parsed.document, parsed.fileName);
}

TipSettingsLoader::Result TipSettingsLoader::LoadJson(const Json& document, const std::string& fileName) {
    Result result;
    // Tips read before the fault are dropped, so a failed result holds empty settings.
    if (!ReadTips(document, fileName, result.error, result.settings)) return {{}, result.error};
    return result;
}

}  // namespace varnhold
