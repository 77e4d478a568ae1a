#pragma once
#include <cstdint>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class Object;

// Thrown when a Ref is dereferenced after its object was destroyed (or when it is empty).
class MissingReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
// Shared between an object and every Ref to it. The object clears `object` when it is
// destroyed, so Refs see the death without touching freed memory. Main thread only.
struct SceneOps;
struct LifeBlock {
    Object* object;
    std::uint32_t refs;
};
inline void Retain(LifeBlock* b) { if (b) ++b->refs; }
void FreeBlock(LifeBlock* b);
inline void Release(LifeBlock* b) {
    if (b && --b->refs == 0) FreeBlock(b);
}
} // namespace detail

// A weak handle to a scene object or component. It tests false once the object is destroyed,
// as the engine's null test does; `->` on a dead or empty Ref throws MissingReferenceException.
// Refs convert from derived to base and from raw pointers. Use them on the main thread only.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(U* p);
    Ref(const Ref& o) : b_(o.b_) { detail::Retain(b_); }
    Ref(Ref&& o) noexcept : b_(o.b_) { o.b_ = nullptr; }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : b_(o.block()) { detail::Retain(b_); }
    ~Ref() { detail::Release(b_); }
    Ref& operator=(const Ref& o) {
        detail::Retain(o.b_);
        detail::Release(b_);
        b_ = o.b_;
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            detail::Release(b_);
            b_ = o.b_;
            o.b_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        detail::Release(b_);
        b_ = nullptr;
        return *this;
    }

    // The object, or nullptr when empty or destroyed.
    T* get() const { return b_ && b_->object ? static_cast<T*>(b_->object) : nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p)
            throw MissingReferenceException(b_ ? "The object has been destroyed but you are still trying to access it."
                                               : "Object reference not set to an instance of an object.");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    // Same object, or both absent (empty or destroyed), as the engine's equality does.
    template <typename U>
    bool operator==(const Ref<U>& o) const {
        bool a = static_cast<bool>(*this), b = static_cast<bool>(o);
        if (!a || !b) return a == b;
        return b_ == o.block();
    }
    bool operator==(std::nullptr_t) const { return !*this; }

    detail::LifeBlock* block() const { return b_; }

private:
    detail::LifeBlock* b_ = nullptr;
};

// Checked downcast: an empty Ref when the object is not a U.
template <typename U, typename T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

// Base of everything that lives in a scene: game objects and their components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const { return name_; }
    virtual void set_name(std::string name) { name_ = std::move(name); }
    std::int32_t GetInstanceID() const { return id_; }

    // Destroys a game object (with its children and components) or a component at the end of
    // the current frame, or `delay` seconds of scaled time later. Destruction hooks run while
    // the object still tests alive; afterwards every Ref to it tests false.
    static void Destroy(const Ref<Object>& obj, float delay = 0.0f);
    // Destroys at once, hooks included. Memory is released at the end of the frame, so code
    // still running in a destroyed object's hook may return safely.
    static void DestroyImmediate(const Ref<Object>& obj);
    // Keeps the object's root (and so the object) across scene replacements.
    static void DontDestroyOnLoad(const Ref<Object>& obj);

    detail::LifeBlock* lifeBlock() const { return life_; }
    // True until destruction has finished.
    bool alive() const { return life_->object != nullptr; }

private:
    friend struct detail::SceneOps;
    friend class GameObject;
    void MarkDestroyed() { life_->object = nullptr; }
    detail::LifeBlock* life_;
    std::int32_t id_;
    std::string name_;
};

template <typename T>
template <typename U, typename>
Ref<T>::Ref(U* p) : b_(p ? p->lifeBlock() : nullptr) {
    if (b_ && !b_->object) b_ = nullptr;
    detail::Retain(b_);
}

} // namespace engine
