/*
 * Turns a JSON document into step templates and stops at the first fault. LoadFile and LoadText
 * differ only in how they obtain the document; both pass it to Read, which calls ReadStep for each
 * list entry. The readers are all given the same error string, so a failed check just returns
 * false and Read returns the message.
 */
#include "tutorial/TutorialScriptableLoader.h"

#include <fmt/format.h>

#include "platform/data/DataDocument.h"
#include "platform/data/JsonEntryReader.h"
#include "tutorial/TutorialStepFactory.h"

namespace varnhold {

namespace {
using Json = nlohmann::json;
using platform::JsonEntryReader;

bool ReadStep(JsonEntryReader& entry, TutorialStepData& out) {
    if (!entry.Text("step", out.step)) return false;
    // TutorialStepFactory::Create falls back to ThisIsYourCastleStep for a name it does not find,
    // so unknown names have to be refused here.
    if (!TutorialStepFactory::Knows(out.step)) return entry.Fail("step", "names no tutorial step");
    if (!entry.Float("stepsStartTimer", out.stepsStartTimer, 0.0f) || !entry.Text("prompt", out.prompt) ||
        !entry.Vec2("promptPosition", out.promptPosition) || !entry.Vec2("handPosition", out.handPosition))
        return false;
    // Optional, unlike the fields above: without the key the template keeps its default, place 5.
    if (entry.Has("indexTowerPlace") && !entry.Int("indexTowerPlace", out.indexTowerPlace, 0, 5))
        return false;
    // Comes after the reads, since the reader is given no other list of the keys it should know.
    return entry.CheckKnownKeys();
}

TutorialScriptableLoader::Result Read(const platform::DataDocument::Result& parsed) {
    if (!parsed) return {{}, parsed.error};
    const Json& document = *parsed.document;
    TutorialScriptableLoader::Result result;
    std::string& error = result.error;
    if (!document.is_object()) return {{}, fmt::format("{}: must hold one JSON object", parsed.fileName)};
    JsonEntryReader top(document, parsed.fileName, error, "");
    // Lets a file carry an "_about" key without failing the check for unknown keys at the end.
    top.Skip("_about");
    const Json* list = top.List("tutorialSteps");
    if (!list) return {{}, error};
    for (size_t i = 0; i < list->size(); ++i) {
        JsonEntryReader entry((*list)[i], parsed.fileName, error, fmt::format("tutorialSteps[{}]", i));
        if (!(*list)[i].is_object()) {
            entry.FailEntry("must be an object");
            return {{}, error};
        }
        TutorialStepData step;
        // A fresh result drops what was read so far: a fault in tutorialSteps[2] returns no steps,
        // not the first two.
        if (!ReadStep(entry, step)) return {{}, error};
        result.scriptable.tutorialSteps.push_back(std::move(step));
    }
    if (!top.CheckKnownKeys()) return {{}, error};
    return result;
}
}  // namespace

TutorialScriptableLoader::Result TutorialScriptableLoader::LoadFile(const std::filesystem::path& path) {
    return Read(platform::DataDocument::Load(path));
}

TutorialScriptableLoader::Result TutorialScriptableLoader::LoadText(std::string_view text,
                                                                    const std::string& fileName) {
    return Read(platform::DataDocument::Parse(text, fileName));
}

}  // namespace varnhold
