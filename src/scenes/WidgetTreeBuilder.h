#pragma once
// Builds the scene objects of a widget tree from its data: one object per node, named after it, with a
// RectTransform and the widget components the node lists.
namespace varnhold {

namespace platform {
class Engine;
class GameObject;
class Transform;
}  // namespace platform
struct WidgetNode;

class WidgetTreeBuilder {
public:
    // The node's object under `parent`; its components awake once the whole tree exists.
    static platform::GameObject& Build(platform::Engine& engine, const WidgetNode& node,
                                       platform::Transform& parent);

    // Makes an existing object (a template's fresh copy) the node's widget, with its children.
    static void Fill(platform::Engine& engine, const WidgetNode& node, platform::GameObject& object);

private:
    static void FillNode(platform::Engine& engine, const WidgetNode& node, platform::GameObject& object);
    static platform::GameObject& BuildNode(platform::Engine& engine, const WidgetNode& node,
                                           platform::Transform& parent);
    static void AddWidgets(platform::GameObject& object, const WidgetNode& node);
    static void BindInputField(platform::GameObject& object, const WidgetNode& node);
};

}  // namespace varnhold
