#pragma once
#include "engine/core/GameObject.h"
#include "framework/core/Interfaces.h"
#include "framework/ui/CanvasGroupExtension.h"
#include "framework/ui/Toolkit.h"

#include <stdexcept>
#include <string>

namespace game {

// Base of views: scene components that hold references to the nodes of their template.
// ComponentBuilder::BuildBind calls OnBuildBindSuccess on a newly added view, which binds it.
class UIObject : public engine::Behaviour, public IBuildBind<> {
public:
    void OnBuildBindSuccess() override { Bind(); }
    virtual void Bind() {}
};

// Base of every generated screen view: keeps the canvas group of its own object.
class UIPanelObject : public UIObject {
public:
    engine::Ref<game::CanvasGroup> CanvasGroup;

    void OnBuildBindSuccess() override {
        CanvasGroup = GetComponent<game::CanvasGroup>();
        Bind();
    }
    void Bind() override {}

    void Alpha0DisableTouchable() { CanvasGroupExtension::Invalid(CanvasGroup); }
    void Alpha1EnableTouchable() { CanvasGroupExtension::Valid(CanvasGroup); }
};

// The node-binding rule of generated views: a node by its path relative to the view's root
// (names joined by "/"; an empty path is the root itself) and the component of type T on it.
// A node or component that is missing fails at once, naming the path, instead of leaving an
// empty field to fail later at first use.
class ViewBinding {
public:
    template <typename T>
    static engine::Ref<T> Bind(const engine::Component& view, const std::string& path) {
        engine::Ref<engine::GameObject> node = Node(view, path);
        engine::Ref<T> component = node->template GetComponent<T>();
        if (!component) throw std::runtime_error("View node \"" + path + "\" has no component of the bound type");
        return component;
    }
    static engine::Ref<engine::GameObject> Node(const engine::Component& view, const std::string& path) {
        if (path.empty()) return view.gameObject();
        engine::Ref<engine::Transform> found = view.transform()->Find(path);
        if (!found) throw std::runtime_error("View node \"" + path + "\" not found");
        return found->gameObject();
    }
};

} // namespace game
