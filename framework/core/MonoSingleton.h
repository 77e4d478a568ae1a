#pragma once
#include "engine/core/GameObject.h"

#include <mutex>

namespace game {

// A lazily created scene-component singleton. The first Instance() creates a scene object named
// T::ClassName (the class's short name, e.g. "TimerManager"), adds a T, stores it and then runs
// its Init once, under a per-type recursive lock (Init may reach Instance() of its own type and
// then sees the stored instance). A destroyed instance counts as absent: the next Instance()
// builds a fresh object and runs Init again. The base never keeps the object across scene
// loads; a derived Init that must survive does so itself.
//
// T must be a component with a public parameterless constructor and a
// `static constexpr const char* ClassName`.
template <typename T>
class MonoSingleton : public engine::Behaviour {
public:
    static engine::Ref<T> Instance() {
        if (Storage()) return Storage();
        std::lock_guard<std::recursive_mutex> guard(Lock());
        if (!Storage()) {
            engine::Ref<engine::GameObject> object = engine::GameObject::Create(T::ClassName);
            engine::Ref<T> component = object->template AddComponent<T>();
            Storage() = component;
            static_cast<MonoSingleton<T>*>(component.get())->Init();
        }
        return Storage();
    }

    // True when an instance exists and is not destroyed; never creates one.
    static bool HasInstance() { return static_cast<bool>(Storage()); }

    // Adds a T to target and runs its Init, unless an instance exists. Takes no lock.
    static void CreateInstance(const engine::Ref<engine::GameObject>& target) {
        if (Storage()) return;
        engine::Ref<T> component = target->template AddComponent<T>();
        Storage() = component;
        static_cast<MonoSingleton<T>*>(component.get())->Init();
    }

    // Forgets the instance without destroying its object.
    static void SetInstanceNull() { Storage() = nullptr; }

    // Does nothing; `Instance()->Build()` forces creation at a chosen moment.
    void Build() {}

protected:
    virtual void Init() {}

private:
    static engine::Ref<T>& Storage() {
        static auto* instance = new engine::Ref<T>(); // never destroyed: outlives every scene object
        return *instance;
    }
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }
};

} // namespace game
