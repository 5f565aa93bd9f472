#pragma once
// Puts the menu tutorial into the menu scene: its engine over the tutorial canvas, the buttons it holds off,
// the unit cell it teaches, the unit dialog's learn button and the play button; start-up runs it.
#include <optional>
#include <string>

namespace varnhold {

struct MenuSceneLayout;
struct MenuSceneObjects;
struct MenuTutorialSettings;
struct UnitTreeLayout;

class MenuTutorialBinder {
public:
    // The window whose tree the step panels are made under.
    static constexpr const char* kCanvasWindow = "TutorialCanvas";

    // After the unit window and the dialogs are bound.
    static void Bind(MenuSceneObjects& scene);
    // A fault of the tutorial file against the menu scene and the unit tree: a button or cell that is not
    // there.
    static std::optional<std::string> Check(const MenuTutorialSettings& settings, const MenuSceneLayout& menu,
                                            const UnitTreeLayout& tree);
};

}  // namespace varnhold
