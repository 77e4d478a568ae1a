#pragma once
#include "engine/core/GameObject.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

void ReportListenerFault(const std::exception& e);

// A listener list for UI callbacks (click, value changed): AddListener returns a token that
// RemoveListener takes back. Invoke calls the listeners present when it starts, in order; one
// removed meanwhile is skipped. A throwing listener is logged and the others still run.
template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Token = std::uint64_t;
    Token AddListener(Listener l) {
        Token t = ++next_;
        listeners_.push_back({t, std::move(l)});
        return t;
    }
    bool RemoveListener(Token t) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->token == t) {
                listeners_.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t GetListenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& e : snapshot) {
            bool present = false;
            for (auto& l : listeners_)
                if (l.token == e.token) { present = true; break; }
            if (!present || !e.fn) continue;
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                ReportListenerFault(ex);
            }
        }
    }

private:
    struct Entry { Token token; Listener fn; };
    std::vector<Entry> listeners_;
    Token next_ = 0;
};

// Base of the UI components: IsActive (enabled on an active object) and a hook for changes of
// the rectangle's size or place (its own or through a parent).
class UIBehaviour : public Behaviour {
public:
    bool IsActive() const { return isActiveAndEnabled(); }
    virtual void OnRectTransformDimensionsChange() {}
};

// Where text sits in its rectangle (and where a layout group places its children).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// True for a component that takes part: its object is active in the hierarchy and, for a
// behaviour, it is enabled.
inline bool IsActiveComponent(const Component* c) {
    if (!c || !c->alive() || !c->owner() || !c->owner()->activeInHierarchy()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->enabled();
    return true;
}

// Every active component of `go` that is a T (a cross-cast to an interface works too).
template <typename T>
std::vector<T*> ActiveComponents(const GameObject* go) {
    std::vector<T*> out;
    if (!go) return out;
    for (auto& c : go->components())
        if (IsActiveComponent(c.get()))
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

} // namespace engine
