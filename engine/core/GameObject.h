#pragma once
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
namespace detail { struct Runtime; struct SceneOps; }

// Something attached to a game object. The object owns it; it lives until the object (or the
// component itself) is destroyed.
class Component : public Object {
public:
    Ref<GameObject> gameObject() const;
    Ref<Transform> transform() const;
    // A component's name is its object's name.
    const std::string& name() const override;
    void set_name(std::string name) override;

    template <typename T> Ref<T> GetComponent() const;
    template <typename T> Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;

    // The owning object, for engine code that runs within the frame (never store it).
    GameObject* owner() const { return owner_; }

private:
    friend class GameObject;
    friend struct detail::SceneOps;
    GameObject* owner_ = nullptr;
};

// A component with an enabled flag and the lifecycle hooks the player loop calls.
// Awake runs once when the component first is on an active object; OnEnable/OnDisable on every
// change of "enabled and active in hierarchy"; Start once before the first FixedUpdate/Update;
// OnDestroy at destruction (if Awake ran). Behaviours run in creation order. An exception
// thrown by a hook is logged and the loop goes on.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void set_enabled(bool value);
    bool isActiveAndEnabled() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

private:
    friend struct detail::SceneOps;
    friend class Player;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false; // OnEnable ran and OnDisable has not yet
    std::size_t loopIndex_ = 0;
};

// Position, rotation and scale relative to the parent, and the place in the hierarchy.
// A derived transform type (a rectangle transform for the UI) may replace it: create the object
// with GameObject::Create<TTransform>(name) or call AddComponent<TTransform>() on it.
class Transform : public Component {
public:
    Ref<Transform> parent() const { return Ref<Transform>(parent_); }
    void set_parent(const Ref<Transform>& p) { SetParent(p, true); }
    // Moves under `parent` (none: to the root), appended as last child. With worldPositionStays
    // the world position, rotation and scale are kept; otherwise the local ones are.
    void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true);
    Ref<Transform> root() const;
    bool IsChildOf(const Ref<Transform>& other) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Ref<Transform> GetChild(int index) const;
    // Finds a descendant by a path of child names joined by "/" (inactive ones included).
    Ref<Transform> Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 localPosition() const { return localPosition_; }
    void set_localPosition(Vector3 v) { localPosition_ = v; OnTransformChanged(); }
    Quaternion localRotation() const { return localRotation_; }
    void set_localRotation(Quaternion q) { localRotation_ = q; OnTransformChanged(); }
    Vector3 localScale() const { return localScale_; }
    void set_localScale(Vector3 v) { localScale_ = v; OnTransformChanged(); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localEulerAngles(Vector3 e) { set_localRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void set_position(Vector3 world);
    Quaternion rotation() const;
    void set_rotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
    // The product of the scales up the hierarchy (exact only without rotated non-uniform scale).
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    // Raw hierarchy access for engine code within a frame.
    Transform* parentPtr() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }

protected:
    // Called after the local pose changes; derived transforms may react.
    virtual void OnTransformChanged() {}
    // Called after the parent changed.
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend struct detail::SceneOps;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
};

// A scene object: a name, a transform, owned components, an active flag, a layer and a tag.
class GameObject : public Object {
public:
    // A new active root object in the current scene.
    static Ref<GameObject> Create(std::string name = "New Game Object");
    template <typename TTransform>
    static Ref<GameObject> Create(std::string name) {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        return CreateWith(std::move(name), std::make_unique<TTransform>());
    }
    // The first active object with that name, searching roots and their descendants in order.
    // A name holding "/" is a path from a root ("Root/Child").
    static Ref<GameObject> Find(const std::string& name);

    Ref<Transform> transform() const { return Ref<Transform>(transform_); }
    Transform* transformPtr() const { return transform_; }

    // Adds a component and, if the object is active, runs its Awake and OnEnable before
    // returning. Adding a Transform-derived type replaces the transform, keeping the hierarchy
    // and the local pose.
    template <typename T, typename... Args>
    Ref<T> AddComponent(Args&&... args);
    // First component of type T (or derived), or an empty Ref.
    template <typename T> Ref<T> GetComponent() const;
    template <typename T> std::vector<Ref<T>> GetComponents() const;
    // Self, then descendants in pre-order; only active objects unless includeInactive.
    template <typename T> Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;

    void SetActive(bool value);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    // Components in order (the transform first), for engine code within a frame.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    ~GameObject() override;

private:
    friend struct detail::SceneOps;
    friend class Object;
    GameObject() = default;
    static Ref<GameObject> CreateWith(std::string name, std::unique_ptr<Transform> transform);
    Component* Attach(std::unique_ptr<Component> c);
    Transform* ReplaceTransform(std::unique_ptr<Transform> t);
    template <typename T> void CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive, bool firstOnly) const;

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool kept_ = false;       // root kept across scene replacements
    bool destroying_ = false;
    int layer_ = 0;
    std::string tag_ = "Untagged";
};

// ---- templates ----

template <typename T, typename... Args>
Ref<T> GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(c));
    } else {
        Attach(std::move(c));
    }
    return Ref<T>(raw);
}

template <typename T>
Ref<T> GameObject::GetComponent() const {
    for (auto& c : components_)
        if (c->alive())
            if (T* t = dynamic_cast<T*>(c.get())) return Ref<T>(t);
    return {};
}

template <typename T>
std::vector<Ref<T>> GameObject::GetComponents() const {
    std::vector<Ref<T>> out;
    for (auto& c : components_)
        if (c->alive())
            if (T* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
    return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_) {
        if (!c->alive()) continue;
        if (T* t = dynamic_cast<T*>(c.get())) {
            out.emplace_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_->children()) {
        child->owner()->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <typename T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<Ref<T>> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? Ref<T>() : out.front();
}

template <typename T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Ref<T>> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <typename T> Ref<T> Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <typename T> Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}

} // namespace engine
