#pragma once
// Pools of reusable scene objects. A free object is inactive and parented under its pool's
// object; taking it detaches it (world position kept) and activates it. An object returns only
// through its own RecycleToPool; recycling an object that is not in use is ignored, so a pool
// never hands one object to two users.
#include "engine/assets/NodeTree.h"
#include "engine/core/GameObject.h"
#include "framework/core/Interfaces.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class IMonoPoolObject : public IPoolObject {
public:
    virtual engine::Ref<engine::GameObject> OwnerObject() const = 0;
    virtual engine::Ref<engine::Transform> OwnerTransform() const = 0;
    virtual void OnPreload() = 0;
    virtual void BeforeDispose() = 0;
};

class IPool {
public:
    virtual ~IPool() = default;
    virtual IPoolObject* GetObjectFromPool() = 0;
    virtual void RecycleUsingObjects() = 0;
    virtual void ReleaseFreeObjects() = 0;
    virtual void Dispose(bool recycleUsingObject) = 0;
    virtual void PreLoad(int num) = 0;
    virtual void RemoveUnlinkUsingObjects() = 0;
};

// Component base of everything that lives in a MonoPool.
class MonoPoolObject : public engine::Behaviour, public IMonoPoolObject {
public:
    std::uint32_t InstanceId() const final { return _instanceId; }
    const std::function<void()>& RecycleFunction() const final { return _recycleFunction; }
    void SetRecycleFunction(std::function<void()> recycle) final { _recycleFunction = std::move(recycle); }
    bool IsUsing() const final { return _isUsing; }
    void SetIsUsing(bool v) final { _isUsing = v; }
    engine::Ref<engine::GameObject> OwnerObject() const final { return gameObject(); }
    engine::Ref<engine::Transform> OwnerTransform() const final { return transform(); }
    void OnCreate(std::uint32_t instanceId) final;
    void RecycleToPool() final;

    void OnPoolObjectInit() override {}
    void OnPoolObjectReset() override;     // activates the object
    void OnBeforeRecycle() override;       // deactivates it
    void OnAfterRecycle() override {}
    void OnPreload() override;             // deactivates it
    void BeforeDispose() override {}
    void OnDispose() override;             // forgets the recycle function, destroys the object

private:
    std::uint32_t _instanceId = 0;
    std::function<void()> _recycleFunction;
    bool _isUsing = false;
};

class MonoPool : public engine::Behaviour, public IPool {
public:
    using CreateFunction = std::function<engine::Ref<MonoPoolObject>()>;

    static engine::Ref<MonoPool> BuildPool(CreateFunction createFunction, bool dontDestroy, const std::string& poolName);
    // Objects are copies of the template with a MonoPoolObject (or T) added.
    static engine::Ref<MonoPool> BuildPool(std::shared_ptr<engine::Prefab> res, bool dontDestroy, const std::string& poolName);
    template <typename T>
    static engine::Ref<MonoPool> BuildPool(std::shared_ptr<engine::Prefab> res, bool dontDestroy, const std::string& poolName) {
        static_assert(std::is_base_of_v<MonoPoolObject, T>);
        return BuildPool(CreateFunction([res]() -> engine::Ref<MonoPoolObject> {
                             return engine::Instantiate(res)->AddComponent<T>();
                         }),
                         dontDestroy, poolName);
    }

    // The taken object (valid within the frame; keep a Ref to it).
    MonoPoolObject* GetObjectFromPool() override;
    template <typename T>
    engine::Ref<T> Get() { return engine::Ref<T>(dynamic_cast<T*>(GetObjectFromPool())); }
    void RecycleUsingObjects() override;
    void ReleaseFreeObjects() override;
    void Dispose(bool recycleUsingObject) override;
    void PreLoad(int num) override;
    void RemoveUnlinkUsingObjects() override;

    // Free objects, the most recently recycled last (the top).
    const std::vector<engine::Ref<MonoPoolObject>>& FreeObjectStack() const { return _freeObjectStack; }
    const std::map<std::uint32_t, engine::Ref<MonoPoolObject>>& AllObjects() const { return _allObjects; }

private:
    std::uint32_t CreateInstanceId() { return itemInstanceId++; }
    bool HasFreeObject() const { return !_freeObjectStack.empty(); }
    MonoPoolObject* CreateInstance();
    void RecycleToPool(const engine::Ref<MonoPoolObject>& poolObject);

    std::uint32_t itemInstanceId = 0;
    CreateFunction createFunction;
    std::vector<engine::Ref<MonoPoolObject>> _freeObjectStack;
    std::map<std::uint32_t, engine::Ref<MonoPoolObject>> _allObjects;
};

} // namespace game
