/*
 * Connects the chest and spin windows to their widget trees by node name. AddWindows puts the
 * window components on their roots and lists them with the manager; Bind then looks those
 * components up, so it has to run afterwards. Bind sets up the chest before the spin window,
 * because the wheel's chest rewards take a pointer to it. Widgets that are not found are mostly
 * stored as null instead of ending the work, while a missing wheel or info panel ends the binding
 * of the spin window.
 */
#include "scenes/ChestSpinBinder.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "account/ChestWheelSettings.h"
#include "account/chest/Chest.h"
#include "account/spin/ChestReward.h"
#include "account/spin/CrystalReward.h"
#include "account/spin/GoldReward.h"
#include "account/spin/SpinButton.h"
#include "account/spin/SpinInfoPanel.h"
#include "account/spin/Wheel.h"
#include "menu/OpenChestWindow.h"
#include "menu/SpinWindow.h"
#include "menu/UIManager.h"
#include "menu/WarWindow.h"
#include "menu/audio/AudioEngine.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ButtonBinding.h"
#include "scenes/MenuSceneObjects.h"
#include "scenes/SceneAssets.h"
#include "scenes/WidgetLookup.h"

namespace varnhold {

namespace {

using platform::GameObject;

template <class T>
T* Get(GameObject& root, std::string_view name) {
    return WidgetLookup::Get<T>(root, name);
}

// Adds the reward component that fits the field's type and fills what is special to it;
// BindRewards sets the parts common to all types. A type without a case adds no component and
// gives null.
Reward* AddReward(GameObject& node, const WheelField& field, Chest* chest) {
    switch (field.spinRewardType) {
        case SpinRewardType::Gold: {
            auto& reward = node.AddComponent<GoldReward>();
            reward.goldCount = field.count;
            return &reward;
        }
        case SpinRewardType::Crystal: {
            auto& reward = node.AddComponent<CrystalReward>();
            reward.crystalCount = field.count;
            return &reward;
        }
        case SpinRewardType::Chest: {
            auto& reward = node.AddComponent<ChestReward>();
            reward.typeChest = field.typeChest;
            // May be null, when Bind found neither a chest node nor the chest window.
            reward.chest = chest;
            return &reward;
        }
        default:
            return nullptr;
    }
}

// A field turns to face away from the wheel's centre, so the wheel's turn can bring it to the top.
void FaceOutward(platform::Transform& field) {
    const platform::Vector3 at = field.localPosition();
    // A field exactly at the centre has no outward direction, so its rotation is left alone.
    if (at.x == 0.0f && at.y == 0.0f) return;
    // With x passed before y, atan2 measures the angle from the upward axis, growing towards the
    // right; the minus turns it into a rotation about z. A field at (0, 100) gets 0 degrees, one
    // at (100, 0) gets -90 and one at (-100, 0) gets 90.
    const float degrees = -std::atan2(at.x, at.y) * 180.0f / std::numbers::pi_v<float>;
    field.SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

void BindRewards(Wheel& wheel, const ChestWheelSettings& settings, Chest* chest) {
    GameObject& root = wheel.gameObject();
    // Rewards are appended in the order of the settings. A skipped field leaves no gap, so later
    // rewards move up: if the second of three fields has no node, the third becomes rewards[1].
    for (const WheelField& field : settings.wheel) {
        GameObject* node = WidgetLookup::Find(root, field.name);
        if (!node) {
            root.GetEngine().Log().Error(fmt::format("wheel: no field node named \"{}\"", field.name));
            continue;
        }
        Reward* reward = AddReward(*node, field, chest);
        // A field of a type without a reward is skipped before its node is turned or its texts are
        // touched.
        if (!reward) continue;
        FaceOutward(node->transform());
        reward->spinRewardType = field.spinRewardType;
        // Names are unique within a window, so a field's parts carry its name.
        reward->item = Get<platform::Image>(*node, field.name + "Item");
        reward->count = Get<platform::Text>(*node, field.name + "Count");
        if (reward->count) reward->count->text = fmt::format("{}", field.count);
        wheel.rewards.push_back(reward);
    }
}

SpinButton& BindButton(GameObject& root, Wheel& wheel) {
    GameObject* central = WidgetLookup::Find(root, "centralButton");
    // Without a central node the component goes on the window's root, so the wheel and the info
    // panel still get a SpinButton to point to.
    SpinButton& button = (central ? *central : root).AddComponent<SpinButton>();
    button.wheel = &wheel;
    button.centralButton = Get<platform::Button>(root, "centralButton");
    button.centralButtonText = Get<platform::Text>(root, "centralButtonText");
    button.freeSpin = Get<platform::Button>(root, "freeSpin");
    button.spinAds = Get<platform::Button>(root, "spinAds");
    button.notReady = Get<platform::Button>(root, "notReady");
    // The shown button does what the central one does in its state.
    ButtonBinding::OnClick(root, "freeSpin", button, &SpinButton::FreeSpin);
    ButtonBinding::OnClick(root, "spinAds", button, &SpinButton::AdsSpin);
    // The link runs both ways: the button got its wheel above, and the wheel gets its button here.
    wheel.spinButton = &button;
    return button;
}

}  // namespace

void ChestSpinBinder::AddWindows(MenuSceneObjects& scene) {
    // A window whose root is absent is left out, and Bind later skips its part on a null window.
    if (GameObject* root = scene.Root("OpenChestWindow"))
        scene.manager->windows.push_back(&root->AddComponent<OpenChestWindow>());
    if (GameObject* root = scene.Root("SpinWindow")) {
        auto& spin = root->AddComponent<SpinWindow>();
        spin.typeWindow = TypeWindow::SpinWindow;
        scene.manager->windows.push_back(&spin);
    }
}

GameObject* ChestSpinBinder::FindChestNode(MenuSceneObjects& scene) {
    // The first root with such a node wins, in the order of scene.roots; null means that no tree
    // holds one.
    for (auto& [name, root] : scene.roots)
        if (GameObject* node = WidgetLookup::Find(*root, "Chest")) return node;
    return nullptr;
}

void ChestSpinBinder::Bind(MenuSceneObjects& scene) {
    const ChestWheelSettings& settings = scene.assets.chestWheel;
    auto* window = scene.Window<OpenChestWindow>("OpenChestWindow");
    if (window) BindOpenChestWindow(*window);
    // Until the shop's tree holds the chest buttons, the wheel's chests open through a chest on the dialog.
    GameObject* node = FindChestNode(scene);
    if (!node && window) node = &window->gameObject();
    // The window is passed on even when null. With no node at all there is no chest, and the spin
    // window is still bound, with a null chest in its chest rewards.
    Chest* chest = node ? &BindChest(*node, window, settings) : nullptr;
    if (auto* spin = scene.Window<SpinWindow>("SpinWindow"))
        BindSpinWindow(*spin, chest, scene.Window<WarWindow>("WarWindow"), settings);
}

Chest& ChestSpinBinder::BindChest(GameObject& node, OpenChestWindow* window,
                                  const ChestWheelSettings& settings) {
    Chest& chest = node.AddComponent<Chest>();
    chest.openChestWindow = window;
    chest.woodenChestPrise = settings.woodenChestPrise;
    chest.silverChestPrise = settings.silverChestPrise;
    chest.goldenChestPrise = settings.goldenChestPrise;
    chest.legendaryChestPrise = settings.legendaryChestPrise;
    // When `node` is the dialog standing in for the shop, these lookups may find nothing and the
    // fields are then null.
    chest.priceFieldWoodChest = Get<platform::Text>(node, "priceFieldWoodChest");
    chest.priceFieldSilverChest = Get<platform::Text>(node, "priceFieldSilverChest");
    chest.priceFieldGoldenChest = Get<platform::Text>(node, "priceFieldGoldenChest");
    chest.priceFieldLegendaryChest = Get<platform::Text>(node, "priceFieldLegendaryChest");
    chest.adsChestButton = Get<platform::Button>(node, "AdsOpenWoodenChest");
    chest.adsChestTimerButton = Get<platform::Button>(node, "adsChestTimerButton");
    chest.adsChestTimerText = Get<platform::Text>(node, "adsChestTimerText");
    // OnClick returns false when the button is missing, and that is ignored here, so a node
    // without the shop's buttons still gets a working Chest that is opened by other means.
    ButtonBinding::OnClick(node, "OpenWoodenChest", chest, &Chest::OpenWoodenChest);
    ButtonBinding::OnClick(node, "OpenSilverChest", chest, &Chest::OpenSilverChest);
    ButtonBinding::OnClick(node, "OpenGoldenChest", chest, &Chest::OpenGoldenChest);
    ButtonBinding::OnClick(node, "OpenLegendaryChest", chest, &Chest::OpenLegendaryChest);
    ButtonBinding::OnClick(node, "AdsOpenWoodenChest", chest, &Chest::AdsOpenWoodenChest);
    return chest;
}

void ChestSpinBinder::BindOpenChestWindow(OpenChestWindow& window) {
    GameObject& root = window.gameObject();
    window.openText = Get<platform::Text>(root, "openText");
    window.rarityText = Get<platform::Text>(root, "rarityText");
    window.towerNameText = Get<platform::Text>(root, "towerNameText");
    window.towerImage = Get<platform::Image>(root, "towerImage");
    window.backgroundTower = Get<platform::Image>(root, "backgroundTower");
    window.chestImage = Get<platform::Image>(root, "chestImage");
    window.continueButton = Get<platform::Button>(root, "continueButton");
    window.oddsText = Get<platform::Text>(root, "oddsText");
    // The "chestImage" node is used twice: its Image is stored above, and its Button is bound
    // here. It needs both components for the press to work.
    ButtonBinding::OnClick(root, "chestImage", window, &OpenChestWindow::ClickChest);
    ButtonBinding::OnClick(root, "continueButton", window, &OpenChestWindow::Close);
}

void ChestSpinBinder::BindSpinWindow(SpinWindow& spin, Chest* chest, WarWindow* war,
                                     const ChestWheelSettings& settings) {
    GameObject& root = spin.gameObject();
    GameObject* wheelNode = WidgetLookup::Find(root, "wheel");
    GameObject* panelNode = WidgetLookup::Find(root, "spinInfoPanel");
    // Both nodes are required, and the test comes before anything is added, so a failure leaves no
    // half-built wheel behind; spin.wheel and spin.spinInfoPanel are then not set here.
    if (!wheelNode || !panelNode) {
        root.GetEngine().Log().Error("SpinWindow: the wheel or the spinInfoPanel node is missing");
        return;
    }
    Wheel& wheel = wheelNode->AddComponent<Wheel>();
    wheel.spinSound = AudioEngine::EventSound(root.GetEngine(), TypeSoundEvent::SpinWheel);
    wheel.winSound = AudioEngine::EventSound(root.GetEngine(), TypeSoundEvent::SpinWin);
    // The rewards and the button both need the Wheel component, and the panel below needs the
    // button, which fixes the order of these steps.
    BindRewards(wheel, settings, chest);
    SpinButton& button = BindButton(root, wheel);
    SpinInfoPanel& panel = panelNode->AddComponent<SpinInfoPanel>();
    panel.description = Get<platform::Text>(*panelNode, "description");
    panel.spinCount = Get<platform::Text>(*panelNode, "spinCount");
    panel.time = Get<platform::Text>(*panelNode, "time");
    panel.timerObject = WidgetLookup::Find(*panelNode, "timerObject");
    panel.button = &button;
    panel.warWindow = war;
    // The odds text belongs to the wheel but lies in the info panel's tree, so it is looked up
    // there.
    wheel.oddsText = Get<platform::Text>(*panelNode, "oddsText");
    spin.wheel = &wheel;
    spin.spinInfoPanel = &panel;
    ButtonBinding::OnClick(root, "Close", spin, &SpinWindow::Close);
    // The button that opens the spin window sits in the war window's tree, so it can be bound only
    // when that window exists.
    if (war) ButtonBinding::OnClick(war->gameObject(), "spinButton", spin, &SpinWindow::Open);
}

}  // namespace varnhold
