/*
 * Connects the war window, the search window and the lobby to each other and to their widgets.
 * Lookups go through Node and Widget, which log a widget that is missing, repeated or of the wrong
 * kind and return null, so binding carries on with the rest. Partners are stored as given, null
 * included.
 */
#include "scenes/WarWindowBinder.h"

#include "menu/Bootstrap.h"
#include "menu/LobbyManager.h"
#include "menu/NameWriteLineWindow.h"
#include "menu/QuitWindow.h"
#include "menu/SearchWindow.h"
#include "menu/Tip.h"
#include "menu/TipsEngine.h"
#include "menu/WarWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/ButtonBinding.h"
#include "scenes/MenuSceneLayout.h"
#include "scenes/WidgetLookup.h"

namespace varnhold {

namespace {
// The order here is the order of the lines in the tips engine's list.
constexpr const char* kTipLines[] = {"tip0", "tip1"};
}  // namespace

platform::GameObject* WarWindowBinder::Node(platform::GameObject& root, std::string_view name) {
    return WidgetLookup::Require(root, name);
}

// RequireGet logs one error at most for a lookup: either no single node has the name, or the node
// lacks the component.
template <class T>
platform::Ref<T> WarWindowBinder::Widget(platform::GameObject& root, std::string_view name) {
    return WidgetLookup::RequireGet<T>(root, name);
}

void WarWindowBinder::BindWarWindow(WarWindow& war, const WarPartners& partners) {
    platform::GameObject& root = war.gameObject();
    war.nameWriteLineWindow = partners.nameWriteLineWindow;
    war.quitWindow = partners.quitWindow;
    war.searchWindow = partners.searchWindow;
    war.lobbyManager = partners.lobbyManager;
    war.userNameText = Widget<platform::Text>(root, "userNameText");
    war.playButton = Widget<platform::Button>(root, "playButton");
    war.lvlText = Widget<platform::Text>(root, "lvlText");
    war.lvlSlider = Widget<platform::Slider>(root, "lvlSlider");
    war.sliderText = Widget<platform::Text>(root, "sliderText");
    war.manaCountText = Widget<platform::Text>(root, "manaCountText");
    war.manaStepText = Widget<platform::Text>(root, "manaStepText");
    war.defenseText = Widget<platform::Text>(root, "defenseText");
    war.healthText = Widget<platform::Text>(root, "healthText");
    war.skillImage = Widget<platform::Image>(root, "skillImage");
    if (platform::GameObject* castle = Node(root, "castle")) war.castle = &castle->transform();
    war.adsTimer = Widget<platform::Text>(root, "adsTimer");
    war.adsButton = Widget<platform::Button>(root, "adsButton");
    war.spinTimerText = Widget<platform::Text>(root, "spinTimerText");
    // The button is dereferenced to attach the listener, so a missing one is skipped; Widget has
    // already logged it.
    if (war.playButton) ButtonBinding::OnClick(*war.playButton, war, &WarWindow::StartSearchRoom);
    if (auto name = Widget<platform::Button>(root, "nameButton"))
        ButtonBinding::OnClick(*name, war, &WarWindow::OpenNameWindow);
}

void WarWindowBinder::BindSearchWindow(SearchWindow& search, LobbyManager* lobby, const TipSettings& tips) {
    platform::GameObject& root = search.gameObject();
    search.lobbyManager = lobby;
    search.logoIcon = Node(root, "logoIcon");
    search.upLineDecor = Widget<platform::Image>(root, "upLineDecor");
    search.downLineDecor = Widget<platform::Image>(root, "downLineDecor");
    if (auto close = Widget<platform::Button>(root, "Close"))
        ButtonBinding::OnClick(*close, search, &SearchWindow::Close);
    // Without a "tips" panel no engine is created and tipsEngine is not assigned.
    if (platform::GameObject* panel = Node(root, "tips")) BindTips(search, *panel, tips);
}

void WarWindowBinder::BindTips(SearchWindow& search, platform::GameObject& panel, const TipSettings& tips) {
    TipsEngine& engine = panel.AddComponent<TipsEngine>();
    engine.tipSettings = tips;
    for (const char* name : kTipLines) {
        platform::GameObject* line = Node(panel, name);
        // A missing line is skipped and leaves no gap: without tip0, the tip of tip1 becomes
        // tips[0].
        if (!line) continue;
        Tip& tip = line->AddComponent<Tip>();
        // Searched below its own line because both lines use the name "tipText". From the panel,
        // two such nodes would count as ambiguous and give null.
        tip.tipText = Widget<platform::Text>(*line, "tipText");
        engine.tips.push_back(&tip);
    }
    search.tipsEngine = &engine;
}

void WarWindowBinder::BindLobby(LobbyManager& lobby, WarWindow* war, Bootstrap* bootstrap,
                                const MenuSceneLayout& layout) {
    // The timeout is copied from the layout, so a later change to the layout does not reach the
    // lobby.
    lobby.timeOutFindEnemy = layout.settings.timeOutFindEnemy;
    lobby.warWindow = war;
    lobby.bootstrap = bootstrap;
}

}  // namespace varnhold
