/*
 * Creates scene objects, attaches components, switches them on and off and destroys them, all
 * against the shared state returned by RT(). Its objects map owns the game objects and each game
 * object owns its components, while roots, children_ and behaviours hold plain pointers that must
 * be unlinked when their target goes. Lifecycle hooks may create, move or destroy objects, so the
 * code works on copies of its lists and tests conditions again after a hook. Destruction runs the
 * hooks first, then unlinks, marks as destroyed and hands ownership to Bury.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/detail/Runtime.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace engine {
namespace detail {

void FreeBlock(LifeBlock* b) { delete b; }

Runtime& RT() {
    static Runtime r;
    return r;
}

namespace {
std::int32_t NextId() {
    static std::int32_t next = 0;
    return ++next;
}

void LogHookFailure(const char* hook, const Object* o) {
    Log::CurrentException(std::string(hook) + " of '" + o->name() + "'");
}

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transformPtr()->children()) CollectSubtree(c->owner(), out);
}

// Components of an object as a snapshot: hooks may add or remove components meanwhile.
std::vector<Ref<Component>> Snapshot(GameObject* go) {
    std::vector<Ref<Component>> out;
    out.reserve(go->components().size());
    for (auto& c : go->components()) out.emplace_back(c.get());
    return out;
}
} // namespace

void SceneOps::CallHook(Behaviour* b, const char* hook, void (Behaviour::*fn)()) {
    try {
        (b->*fn)();
    } catch (...) {
        LogHookFailure(hook, b);
    }
}

void SceneOps::Enable(Behaviour* b) {
    if (b->enableCalled_) return;
    // Set before the hook runs, so an Enable call made from within OnEnable returns at once.
    b->enableCalled_ = true;
    CallHook(b, "OnEnable", &Behaviour::OnEnable);
}

void SceneOps::Disable(Behaviour* b) {
    if (!b->enableCalled_) return;
    b->enableCalled_ = false;
    CallHook(b, "OnDisable", &Behaviour::OnDisable);
}

// Appending keeps creation order, and loopIndex_ lets UnregisterBehaviour find the slot without a
// search.
void SceneOps::RegisterBehaviour(Behaviour* b) {
    auto& rt = RT();
    b->loopIndex_ = rt.behaviours.size();
    rt.behaviours.push_back(b);
    rt.startQueue.emplace_back(b);
}

// Empties the slot instead of erasing it, so the other stored indexes and a loop running over the
// list stay valid. The pointer comparison makes a second call do nothing.
void SceneOps::UnregisterBehaviour(Behaviour* b) {
    auto& rt = RT();
    if (b->loopIndex_ < rt.behaviours.size() && rt.behaviours[b->loopIndex_] == b) {
        rt.behaviours[b->loopIndex_] = nullptr;
        ++rt.removedBehaviours;
    }
}

// Closes the gaps in order: [A, null, C] becomes [A, C], and C's loopIndex_ goes from 2 to 1. Must
// not run while the list is being iterated, because entries move.
void SceneOps::CompactBehaviours() {
    auto& rt = RT();
    if (rt.removedBehaviours == 0) return;
    std::size_t j = 0;
    for (std::size_t i = 0; i < rt.behaviours.size(); ++i) {
        if (Behaviour* b = rt.behaviours[i]) {
            b->loopIndex_ = j;
            rt.behaviours[j++] = b;
        }
    }
    rt.behaviours.resize(j);
    rt.removedBehaviours = 0;
}

void SceneOps::Propagate(GameObject* go, bool parentActive) {
    bool now = parentActive && go->activeSelf_;
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    for (auto& ref : Snapshot(go)) {
        auto* b = dynamic_cast<Behaviour*>(ref.get());
        if (!b) continue;
        if (now) {
            if (!b->awoken_) Awake(b);
            // Awake may have destroyed or disabled the component or deactivated the object, so all
            // three are tested again.
            if (b->alive() && b->enabled_ && go->activeInHierarchy_) Enable(b);
        } else {
            Disable(b);
        }
    }
    // Hooks may reparent children, so the walk uses a copy and skips those no longer under this
    // transform. It passes on the object's current state, which a hook may have changed.
    std::vector<Ref<Transform>> kids(go->transform_->children_.begin(), go->transform_->children_.end());
    for (auto& k : kids)
        if (Transform* t = k.get(); t && t->parent_ == go->transform_) Propagate(t->owner(), go->activeInHierarchy_);
}

// Leaves the transform in neither a child list nor roots, so the caller must then place it or
// destroy it.
void SceneOps::DetachFromParent(Transform* t) {
    auto& list = t->parent_ ? t->parent_->children_ : RT().roots;
    list.erase(std::remove(list.begin(), list.end(), t), list.end());
    t->parent_ = nullptr;
}

void SceneOps::DestroyObjectNow(GameObject* go) {
    if (!go || !go->alive() || go->destroying_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    std::vector<Ref<GameObject>> refs;
    for (GameObject* g : subtree) {
        // An enclosing destroy call may have claimed part of this subtree already; skipping it
        // leaves its hooks to that call.
        if (g->destroying_) continue;
        g->destroying_ = true;
        refs.emplace_back(g);
    }
    // Hooks first, while everything still tests alive.
    for (auto& r : refs)
        for (auto& c : Snapshot(r.get()))
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) Disable(b);
    // A separate pass, so the subtree has gone through OnDisable before OnDestroy starts. Clearing
    // awoken_ first keeps a nested call from running OnDestroy again.
    for (auto& r : refs)
        for (auto& c : Snapshot(r.get()))
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken_) {
                b->awoken_ = false;
                CallHook(b, "OnDestroy", &Behaviour::OnDestroy);
            }
    // Then unlink and bury the whole subtree (including children added by the hooks).
    if (!go->alive()) return;
    // A hook may have destroyed an ancestor, whose burial takes this object along; the test above
    // then prevents a second one.
    DetachFromParent(go->transform_);
    subtree.clear();
    CollectSubtree(go, subtree);
    auto& rt = RT();
    for (GameObject* g : subtree) {
        for (auto& c : g->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) UnregisterBehaviour(b);
            c->MarkDestroyed();
        }
        g->MarkDestroyed();
        auto it = rt.objects.find(g->GetInstanceID());
        if (it != rt.objects.end()) {
            // Ownership is moved out first, so erasing the map entry does not itself free the
            // object.
            Bury(std::move(it->second));
            rt.objects.erase(it);
        }
    }
}

void SceneOps::DestroyComponentNow(Component* c) {
    if (!c || !c->alive()) return;
    GameObject* go = c->owner_;
    if (c == go->transform_) {
        Log::Error("Can't destroy Transform component of '" + go->name() +
                   "'. If you want to destroy the game object, please call 'Destroy' on the game object instead.");
        return;
    }
    // A hook may destroy this same component; the Ref then turns empty and the rest is skipped.
    // The search in components_ comes after the hooks because they can change that list.
    Ref<Component> keep(c);
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        Disable(b);
        if (b->awoken_) {
            b->awoken_ = false;
            CallHook(b, "OnDestroy", &Behaviour::OnDestroy);
        }
        UnregisterBehaviour(b);
    }
    if (!keep) return;
    auto& comps = go->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
    if (it == comps.end()) return;
    c->MarkDestroyed();
    Bury(std::move(*it));
    comps.erase(it);
}

void SceneOps::Clear() {
    auto& rt = RT();
    // Destroy every root with its hooks, then free everything.
    for (int guard = 0; guard < 16 && !rt.roots.empty(); ++guard) {
        // OnDestroy may create new roots, so the sweep repeats, at most 16 times. Objects still
        // left after that are freed below without hooks.
        std::vector<Ref<Transform>> roots(rt.roots.begin(), rt.roots.end());
        for (auto& r : roots)
            if (r) DestroyObjectNow(r->owner());
    }
    rt.pendingDestroy.clear();
    rt.startQueue.clear();
    rt.graveyard.clear();
    rt.objects.clear();
    rt.roots.clear();
    rt.behaviours.clear();
    rt.removedBehaviours = 0;
}

} // namespace detail

using detail::RT;
using detail::SceneOps;

// ---- Object ----

Object::Object() : life_(new detail::LifeBlock{this, 1}), id_(detail::NextId()) {}

Object::~Object() {
    // The block can outlive the object while Refs hold it; clearing the pointer shows them that
    // the object is gone.
    life_->object = nullptr;
    detail::Release(life_);
}

void Object::Destroy(const Ref<Object>& obj, float delay) {
    if (!obj) return;
    auto& rt = RT();
    // Only queues the request, so the object stays alive for now. At time 10 a delay of 2.5 gives
    // 12.5; a negative delay counts as 0.
    double due = rt.time + (delay > 0 ? static_cast<double>(delay) : 0.0);
    rt.pendingDestroy.push_back({obj, due});
}

void Object::DestroyImmediate(const Ref<Object>& obj) {
    Object* o = obj.get();
    if (!o) return;
    if (auto* go = dynamic_cast<GameObject*>(o))
        SceneOps::DestroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(o))
        SceneOps::DestroyComponentNow(c);
}

void Object::DontDestroyOnLoad(const Ref<Object>& obj) {
    Object* o = obj.get();
    if (!o) return;
    GameObject* go = dynamic_cast<GameObject*>(o);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(o)) go = c->owner();
    if (!go) return;
    // The mark goes on the topmost object: for a component on Root/Child, Root is the one kept.
    Transform* t = go->transformPtr();
    while (t->parentPtr()) t = t->parentPtr();
    SceneOps::Kept(t->owner()) = true;
}

// ---- Component / Behaviour ----

Ref<GameObject> Component::gameObject() const { return Ref<GameObject>(owner_); }
Ref<Transform> Component::transform() const { return owner_ ? owner_->transform() : Ref<Transform>(); }
const std::string& Component::name() const { return owner_ ? owner_->name() : Object::name(); }
void Component::set_name(std::string name) {
    if (owner_) owner_->set_name(std::move(name));
}

void Behaviour::set_enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject* go = owner();
    // On an inactive object only the flag changes; Propagate acts on it once the object becomes
    // active.
    if (!go || !go->activeInHierarchy() || !alive()) return;
    if (value) {
        if (!awoken_) SceneOps::Awake(this);
        if (enabled_) SceneOps::Enable(this);
    } else {
        SceneOps::Disable(this);
    }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && owner() && owner()->activeInHierarchy(); }

// ---- GameObject ----

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::Create(std::string name) { return CreateWith(std::move(name), std::make_unique<Transform>()); }

// The raw pointers are taken before the moves and stay valid, since only ownership changes hands.
// The transform is added before anything else, which puts it first in components_.
Ref<GameObject> GameObject::CreateWith(std::string name, std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> go(new GameObject());
    go->set_name(std::move(name));
    GameObject* raw = go.get();
    transform->owner_ = raw;
    raw->transform_ = transform.get();
    raw->components_.push_back(std::move(transform));
    auto& rt = RT();
    rt.roots.push_back(raw->transform_);
    rt.objects.emplace(raw->GetInstanceID(), std::move(go));
    return Ref<GameObject>(raw);
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        // Registered even while the object is inactive, so the loop order follows creation; Awake
        // then waits for activation.
        SceneOps::RegisterBehaviour(b);
        if (activeInHierarchy_) {
            SceneOps::Awake(b);
            if (b->alive() && b->enabled() && activeInHierarchy_) SceneOps::Enable(b);
        }
    }
    return raw;
}

// Writes links and pose straight into the new transform, so OnTransformChanged and OnParentChanged
// are not called. Swapping the pointer in place in the sibling list keeps the sibling index.
Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    Transform* old = transform_;
    Transform* nt = t.get();
    nt->owner_ = this;
    nt->parent_ = old->parent_;
    nt->children_ = std::move(old->children_);
    old->children_.clear();
    nt->localPosition_ = old->localPosition_;
    nt->localRotation_ = old->localRotation_;
    nt->localScale_ = old->localScale_;
    auto& list = nt->parent_ ? nt->parent_->children_ : RT().roots;
    std::replace(list.begin(), list.end(), old, nt);
    for (Transform* c : nt->children_) c->parent_ = nt;
    transform_ = nt;
    auto it = std::find_if(components_.begin(), components_.end(), [old](auto& p) { return p.get() == old; });
    old->MarkDestroyed();
    // The old transform is moved out before its slot is reused, so the assignment does not free it
    // and the new one takes the same position in components_.
    SceneOps::Bury(std::move(*it));
    *it = std::move(t);
    return nt;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* p = transform_->parentPtr();
    // A root counts as having an active parent. Under an inactive parent Propagate finds no
    // change, so only activeSelf_ differs.
    SceneOps::Propagate(this, p ? p->owner()->activeInHierarchy() : true);
}

namespace {
// Searches depth-first, parent before children; an inactive object hides its whole subtree.
GameObject* FindActive(Transform* t, const std::string& name) {
    GameObject* go = t->owner();
    if (!go->activeInHierarchy()) return nullptr;
    if (go->name() == name) return go;
    for (Transform* c : t->children())
        if (GameObject* f = FindActive(c, name)) return f;
    return nullptr;
}
} // namespace

Ref<GameObject> GameObject::Find(const std::string& name) {
    auto& rt = RT();
    std::vector<Transform*> roots = rt.roots;
    if (name.find('/') == std::string::npos) {
        for (Transform* r : roots)
            if (GameObject* f = FindActive(r, name)) return Ref<GameObject>(f);
        return {};
    }
    // For "/Root/A/B", first is "Root" and rest is "A/B"; for "/Root", rest is empty and the root
    // itself is the match.
    std::string path = name[0] == '/' ? name.substr(1) : name;
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    for (Transform* r : roots) {
        if (r->owner()->name() != first || !r->owner()->activeInHierarchy()) continue;
        Ref<Transform> t = rest.empty() ? Ref<Transform>(r) : r->Find(rest);
        // Transform::Find also returns inactive objects, so the result is tested here. If it
        // fails, the next root with the same name is tried.
        if (t && t->owner()->activeInHierarchy()) return t->gameObject();
    }
    return {};
}

} // namespace engine
