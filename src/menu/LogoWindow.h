#pragma once
// The first screen of the application: the logo slides in while the loading text runs, then the logo fades
// and the name dialog (a new player) or the home window opens.
#include "menu/Window.h"
#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform
class LogoDataLoader;
class NameWriteLineWindow;

class LogoWindow : public Window {
public:
    static constexpr float kLogoY = 480.0f;
    static constexpr float kCloseAfterFade = 1.7f;

    platform::Ref<Window> warWindow;
    platform::Ref<Window> googleAuthorization;
    platform::Ref<NameWriteLineWindow> nameWindow;
    platform::Ref<LogoDataLoader> loader;
    platform::Ref<platform::GameObject> failedLoadCanvasInfo;
    platform::Ref<platform::Text> versionText;
    platform::Ref<platform::Image> background;
    platform::Ref<platform::Image> logoIcon;
    float duration = 2.0f;
    bool isLoaded = false;

    void Open() override;
    void Close() override;
    // Runs when the loader finishes: fades the logo out over the window that opens next.
    void Hide();
    void SuccessLoad();
    void FailedLoad();
    // The failure notice's retry button.
    void TryAgainLoad();

private:
    void OpenNextWindow();
    void SetCatchesPointer(bool catches);
};

}  // namespace varnhold
