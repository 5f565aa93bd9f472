#pragma once
// Binds the cloud-save sign-in window and the save-progress prompt on the menu scene's built trees, the
// settings' login button that opens the sign-in window, and the sign-in manager's references.
namespace varnhold {

struct MenuSceneObjects;

class SignInWindowBinder {
public:
    // Adds the two windows to their trees and to the manager's list; before the manager's Init.
    static void AddWindows(MenuSceneObjects& scene);
    // After the settings window is bound.
    static void Bind(MenuSceneObjects& scene);

private:
    static void BindSignInWindow(MenuSceneObjects& scene);
    static void BindSaveProgressWindow(MenuSceneObjects& scene);
    static void BindAuthManager(MenuSceneObjects& scene);
};

}  // namespace varnhold
