#pragma once
// Puts the window classes on the menu's widget trees and binds their fields and buttons by node name.
#include "menu/TypeWindow.h"

namespace varnhold {

class Window;
struct MenuSceneObjects;
class Window;

class MenuWindowBinder {
public:
    // Adds every window class first, then binds, so that windows can refer to each other.
    static void Bind(MenuSceneObjects& scene);

private:
    static void AddWindows(MenuSceneObjects& scene);
    static void BindLogo(MenuSceneObjects& scene);
    static void BindName(MenuSceneObjects& scene);
    static void BindTerms(MenuSceneObjects& scene);
    static void BindQuit(MenuSceneObjects& scene);
    static void BindConnectionNotice(MenuSceneObjects& scene);
    static void BindHeader(MenuSceneObjects& scene);
    static void BindSettings(MenuSceneObjects& scene);
    static void BindMenuBar(MenuSceneObjects& scene);
    static void BindWar(MenuSceneObjects& scene);
    static void BindSearch(MenuSceneObjects& scene);
    static void BindConfirm(MenuSceneObjects& scene);
    static void BindUnits(MenuSceneObjects& scene);
    static void BindLobby(MenuSceneObjects& scene);
    static void BindManager(MenuSceneObjects& scene);
    static void BindShop(MenuSceneObjects& scene);
    static void BindBootstrap(MenuSceneObjects& scene);
    // The window a bottom-menu button of that section opens; null while the section has none.
    static Window* SectionWindow(const MenuSceneObjects& scene, TypeWindow type);
};

}  // namespace varnhold
