/*
 * Reads the menu tutorial's settings from JSON, either from a file or from text in memory; both
 * ways end in Read. Read passes one entry reader through the fields, the button list and the two
 * step lists, and that reader writes its fault into the result's error string. The step lists go
 * through TutorialScriptableLoader, so menu and battle steps follow the same field rules.
 */
#include "tutorial/MenuTutorialLoader.h"

#include <fmt/format.h>

#include "platform/data/DataDocument.h"
#include "platform/data/JsonEntryReader.h"
#include "tutorial/TutorialScriptableLoader.h"

namespace varnhold {

namespace {
using Json = nlohmann::json;
using platform::JsonEntryReader;

// Each entry is "Window/node" with both parts named.
bool ReadButtons(JsonEntryReader& top, std::vector<std::string>& out) {
    const Json* list = top.List("buttons");
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& value = (*list)[i];
        const std::string path = fmt::format("buttons[{}]", i);
        if (!value.is_string()) return top.Fail(path, "must be a text \"Window/node\"");
        const std::string& text = value.get_ref<const std::string&>();
        // Exactly one slash, with text on both sides: "Menu/play" passes, while "/play" (slash at
        // 0), "Menu/" (nothing after it), "play" (no slash) and "Menu/row/play" (a second slash)
        // fail.
        const size_t slash = text.find('/');
        if (slash == 0 || slash == std::string::npos || slash + 1 == text.size() ||
            text.find('/', slash + 1) != std::string::npos)
            return top.Fail(path, "must be a text \"Window/node\"");
        out.push_back(text);
    }
    return true;
}

MenuTutorialLoader::Result Read(const platform::DataDocument::Result& parsed) {
    if (!parsed) return {{}, parsed.error};
    const Json& document = *parsed.document;
    if (!document.is_object()) return {{}, fmt::format("{}: must hold one JSON object", parsed.fileName)};
    MenuTutorialLoader::Result result;
    MenuTutorialSettings& out = result.settings;
    std::string& error = result.error;
    // The reader and ReadSteps share this one string, a reference into `result`, so the message is
    // there whichever of them fails.
    JsonEntryReader top(document, parsed.fileName, error, "");
    top.Skip("_about");
    // The chain stops at the first fault, so the message tells of that one. CheckKnownKeys stands
    // last, after every expected key has been asked for.
    const bool read =
        top.Text("eventText", out.eventText) && top.Text("wizardItem", out.wizardItem) &&
        ReadButtons(top, out.buttons) &&
        TutorialScriptableLoader::ReadSteps(top, parsed.fileName, error, "tutorialSteps", TutorialScene::Menu,
                                            out.tutorialScriptable.tutorialSteps) &&
        TutorialScriptableLoader::ReadSteps(top, parsed.fileName, error, "firstBattle", TutorialScene::Menu,
                                            out.firstBattle) &&
        top.CheckKnownKeys();
    // Lists may be half filled by now, so a failure returns fresh settings with only the message.
    if (!read) return {{}, error};
    return result;
}
}  // namespace

MenuTutorialLoader::Result MenuTutorialLoader::LoadFile(const std::filesystem::path& path) {
    return Read(platform::DataDocument::Load(path));
}

MenuTutorialLoader::Result MenuTutorialLoader::LoadText(std::string_view text, const std::string& fileName) {
    return Read(platform::DataDocument::Parse(text, fileName));
}

}  // namespace varnhold
