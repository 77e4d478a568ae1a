#pragma once
#include <atomic>
#include <mutex>

namespace game {

// A lazily created plain singleton. The first Instance() constructs T with its parameterless
// constructor, stores it and then runs its Init, all under a per-type lock. The lock is
// recursive because Init may reach Instance() of the same type on the same thread; it then
// sees the stored instance. The instance lives for the whole process (it is never destroyed,
// so nothing depends on the order of static destruction at exit).
template <typename T>
class Singleton {
public:
    static T* Instance() {
        T* current = Storage().load(std::memory_order_acquire);
        if (current != nullptr) return current;
        std::lock_guard<std::recursive_mutex> guard(Lock());
        current = Storage().load(std::memory_order_relaxed);
        if (current == nullptr) {
            current = new T();
            Storage().store(current, std::memory_order_release);
            static_cast<Singleton<T>*>(current)->Init();
        }
        return current;
    }

    static bool HasInstance() { return Storage().load(std::memory_order_acquire) != nullptr; }

    // Does nothing; `Instance()->Build()` forces creation at a chosen moment.
    void Build() {}

    virtual ~Singleton() = default;

protected:
    Singleton() = default;
    virtual void Init() {}

private:
    static std::atomic<T*>& Storage() {
        static std::atomic<T*> instance{nullptr};
        return instance;
    }
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }
};

} // namespace game
