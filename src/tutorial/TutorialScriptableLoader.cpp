/*
 * Reads tutorial step lists from JSON and checks each step as it goes. LoadFile and LoadText parse
 * the document and give it to Read, which expects battle steps under "tutorialSteps"; ReadSteps
 * does the list itself and is also called by the menu's loader with its own keys and scene. The
 * readers share one error string, and the first fault ends the load.
 */
#include "tutorial/TutorialScriptableLoader.h"

#include <fmt/format.h>

#include "platform/data/DataDocument.h"
#include "tutorial/TutorialStepFactory.h"

namespace varnhold {

namespace {
using Json = nlohmann::json;
using platform::JsonEntryReader;

bool ReadStep(JsonEntryReader& entry, TutorialScene scene, TutorialStepData& out) {
    if (!entry.Text("step", out.step)) return false;
    // The name is checked against the same table the factory builds from, so a step accepted here
    // is one that TutorialStepFactory::Create can find.
    if (!TutorialStepFactory::Knows(out.step, scene))
        return entry.Fail("step", scene == TutorialScene::Menu ? "names no step of the menu tutorial"
                                                               : "names no step of the battle tutorial");
    if (!entry.Float("stepsStartTimer", out.stepsStartTimer, 0.0f) || !entry.Text("prompt", out.prompt) ||
        !entry.Vec2("promptPosition", out.promptPosition) || !entry.Vec2("handPosition", out.handPosition))
        return false;
    // Optional keys are read only when present: an absent "promptSize" keeps the 900 by 300
    // default of TutorialStepData, while one that is present but malformed fails the step.
    if (entry.Has("promptSize") && !entry.Vec2("promptSize", out.promptSize, true)) return false;
    if (entry.Has("indexTowerPlace") && !entry.Int("indexTowerPlace", out.indexTowerPlace, 0, 5))
        return false;
    return entry.CheckKnownKeys();
}

TutorialScriptableLoader::Result Read(const platform::DataDocument::Result& parsed) {
    if (!parsed) return {{}, parsed.error};
    const Json& document = *parsed.document;
    if (!document.is_object()) return {{}, fmt::format("{}: must hold one JSON object", parsed.fileName)};
    TutorialScriptableLoader::Result result;
    JsonEntryReader top(document, parsed.fileName, result.error, "");
    top.Skip("_about");
    // CheckKnownKeys runs after the list was asked for, so that "tutorialSteps" counts as known.
    if (!TutorialScriptableLoader::ReadSteps(top, parsed.fileName, result.error, "tutorialSteps",
                                             TutorialScene::Battle, result.scriptable.tutorialSteps) ||
        !top.CheckKnownKeys())
        return {{}, result.error};
    return result;
}
}  // namespace

// Appends to `out` without clearing it. On failure the steps before the bad one remain there, and
// both callers drop them by returning an empty result.
bool TutorialScriptableLoader::ReadSteps(JsonEntryReader& top, const std::string& fileName,
                                         std::string& error, std::string_view key, TutorialScene scene,
                                         std::vector<TutorialStepData>& out) {
    const Json* list = top.List(key);
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        // The label places a fault in the list, for instance "tutorialSteps[2]" for the third
        // step. The reader is made before the object check because that check reports through it.
        JsonEntryReader entry((*list)[i], fileName, error, fmt::format("{}[{}]", key, i));
        if (!(*list)[i].is_object()) return entry.FailEntry("must be an object");
        TutorialStepData step;
        if (!ReadStep(entry, scene, step)) return false;
        out.push_back(std::move(step));
    }
    return true;
}

TutorialScriptableLoader::Result TutorialScriptableLoader::LoadFile(const std::filesystem::path& path) {
    return Read(platform::DataDocument::Load(path));
}

TutorialScriptableLoader::Result TutorialScriptableLoader::LoadText(std::string_view text,
                                                                    const std::string& fileName) {
    return Read(platform::DataDocument::Parse(text, fileName));
}

}  // namespace varnhold
