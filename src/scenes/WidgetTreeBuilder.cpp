/*
 * Turns a WidgetNode tree into scene objects by walking it depth first. Build creates the top
 * object and Fill takes one that exists; both open a construction phase on the engine and meet in
 * FillNode, which places the rectangle, adds the components, recurses into the children through
 * BuildNode, binds the input field and sets the active flag, in that order. The small helpers
 * above them each copy one part of a node onto a new component. No state is kept between calls:
 * what is built lives in the engine's objects.
 */
#include "scenes/WidgetTreeBuilder.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/WidgetLookup.h"
#include "scenes/WidgetNode.h"

namespace varnhold {

using platform::GameObject;

namespace {

void Place(GameObject& object, const WidgetNode::Rect& rect) {
    auto& rt = object.AddComponent<platform::RectTransform>();
    rt.SetAnchorMin(rect.anchorMin);
    rt.SetAnchorMax(rect.anchorMax);
    rt.SetPivot(rect.pivot);
    rt.SetSizeDelta(rect.size);
    rt.SetAnchoredPosition(rect.position);
}

void AddImage(GameObject& object, const WidgetNode::Image& data) {
    auto& image = object.AddComponent<platform::Image>();
    image.sprite = data.sprite;
    image.color = data.color;
    image.raycastTarget = data.raycastTarget;
}

void AddText(GameObject& object, const WidgetNode::Text& data) {
    auto& text = object.AddComponent<platform::Text>();
    text.text = data.text;
    text.fontSize = data.fontSize;
    text.alignment = data.alignment;
    text.color = data.color;
    // With wrap off a long line runs past the rectangle's sides instead of breaking.
    text.horizontalOverflow =
        data.wrap ? platform::Text::HorizontalWrapMode::Wrap : platform::Text::HorizontalWrapMode::Overflow;
    text.raycastTarget = data.raycastTarget;
    text.supportRichText = data.richText;
}

void AddScrollbar(GameObject& object, const WidgetNode::Scrollbar& data) {
    auto& bar = object.AddComponent<platform::Scrollbar>();
    bar.direction = data.direction;
    bar.interactable = data.interactable;
    bar.SetSize(data.size);
    bar.SetNumberOfSteps(data.numberOfSteps);
    bar.SetValueWithoutNotify(data.value);
}

void AddSlider(GameObject& object, const WidgetNode::Slider& data) {
    auto& slider = object.AddComponent<platform::Slider>();
    slider.direction = data.direction;
    slider.interactable = data.interactable;
    // Range and rounding go in before the value, so that a value such as 7 on a 0 to 10 slider
    // meets its own range and not the component's initial one.
    slider.SetMinValue(data.minValue);
    slider.SetMaxValue(data.maxValue);
    slider.SetWholeNumbers(data.wholeNumbers);
    slider.SetValueWithoutNotify(data.value);
}

}  // namespace

GameObject& WidgetTreeBuilder::Build(platform::Engine& engine, const WidgetNode& node,
                                     platform::Transform& parent) {
    // One construction phase spans the whole recursion, because nested nodes go through BuildNode
    // and not through Build.
    engine.BeginConstruction();
    GameObject& root = BuildNode(engine, node, parent);
    engine.EndConstruction();
    return root;
}

// The object keeps the name and parent it already has, since node.name is read only in BuildNode;
// the children do get their names from the data.
void WidgetTreeBuilder::Fill(platform::Engine& engine, const WidgetNode& node, GameObject& object) {
    engine.BeginConstruction();
    FillNode(engine, node, object);
    engine.EndConstruction();
}

GameObject& WidgetTreeBuilder::BuildNode(platform::Engine& engine, const WidgetNode& node,
                                         platform::Transform& parent) {
    GameObject& object = engine.CreateGameObject(node.name, &parent);
    FillNode(engine, node, object);
    return object;
}

void WidgetTreeBuilder::FillNode(platform::Engine& engine, const WidgetNode& node, GameObject& object) {
    Place(object, node.rect);
    AddWidgets(object, node);
    // Siblings are created in list order, which is their drawing order.
    for (const WidgetNode& child : node.children) BuildNode(engine, child, object.transform());
    BindInputField(object, node);
    // The flag comes last, so a node that starts hidden is still built in full, with its children
    // and its input field bound.
    object.SetActive(node.active);
}

void WidgetTreeBuilder::AddWidgets(GameObject& object, const WidgetNode& node) {
    if (node.canvas) {
        auto& canvas = object.AddComponent<platform::Canvas>();
        canvas.sortingOrder = node.canvas->sortingOrder;
        canvas.overrideSorting = node.canvas->overrideSorting;
        canvas.SetMatchWidthOrHeight(node.canvas->matchWidthOrHeight);
    }
    if (node.image) AddImage(object, *node.image);
    if (node.text) AddText(object, *node.text);
    if (node.button) object.AddComponent<platform::Button>().interactable = node.button->interactable;
    if (node.slider) AddSlider(object, *node.slider);
    if (node.scrollbar) AddScrollbar(object, *node.scrollbar);
    // The field is added bare here; BindInputField sets it up later, because its text and
    // placeholder are children that do not exist yet.
    if (node.inputField) object.AddComponent<platform::InputField>();
    if (node.clip) object.AddComponent<platform::RectMask2D>();
}

// After the children exist: the field shows its text in one of them.
void WidgetTreeBuilder::BindInputField(GameObject& object, const WidgetNode& node) {
    if (!node.inputField) return;
    auto* field = object.GetComponent<platform::InputField>();
    field->textComponent = WidgetLookup::Get<platform::Text>(object, node.inputField->textComponent);
    // What the player types is shown as typed, tags and all.
    if (platform::Text* shown = field->textComponent.Get()) shown->supportRichText = false;
    // The limit is set before the starting text below, so the field already has it when that text
    // arrives.
    field->SetCharacterLimit(node.inputField->characterLimit);
    // An empty name means the field has no placeholder, so no lookup is made for it.
    if (!node.inputField->placeholder.empty())
        field->SetPlaceholder(WidgetLookup::Get<platform::Text>(object, node.inputField->placeholder));
    // Text the data gives the child becomes the field's starting content: a child that reads
    // "Guest" gives a field that holds "Guest", and what is shown and what is held agree from the
    // start.
    if (const platform::Text* shown = field->textComponent.Get()) field->SetTextWithoutNotify(shown->text);
}

}  // namespace varnhold
