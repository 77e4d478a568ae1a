/*
 * Defines the base for poolable objects, the pool that creates and reuses them, and a keyed group
 * that forwards operations to several pools. An object returns itself: its RecycleToPool calls the
 * function the pool installed, which leads back into the pool's private RecycleToPool. The pool
 * shares ownership of its objects but hands out raw pointers, so a caller must not keep one past
 * the object's release. The group holds raw pool pointers too, so a pool must outlive its entry.
 */
#pragma once
// The plain-object pool: the MonoPool steps without scene objects.
#include "framework/core/MonoPool.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace game {

// The bookkeeping is final, so derived types customise only the hooks from OnPoolObjectInit to
// OnDispose.
class PoolObject : public IPoolObject {
public:
    std::uint32_t InstanceId() const final { return _instanceId; }
    const std::function<void()>& RecycleFunction() const final { return _recycleFunction; }
    void SetRecycleFunction(std::function<void()> recycle) final { _recycleFunction = std::move(recycle); }
    bool IsUsing() const final { return _isUsing; }
    void SetIsUsing(bool v) final { _isUsing = v; }
    void OnCreate(std::uint32_t instanceId) final {
        _recycleFunction = nullptr;
        _isUsing = false;
        _instanceId = instanceId;
    }
    void RecycleToPool() final {
        if (_recycleFunction) {
            // Called through a copy, since the call may clear or replace `_recycleFunction`, which
            // would destroy the function while it runs.
            auto f = _recycleFunction;
            f();
        }
    }
    void OnPoolObjectInit() override {}
    void OnPoolObjectReset() override {}
    void OnBeforeRecycle() override {}
    void OnAfterRecycle() override {}
    void OnDispose() override { _recycleFunction = nullptr; }

private:
    std::uint32_t _instanceId = 0;
    std::function<void()> _recycleFunction;
    // The pool clears this after both recycle hooks, so IsUsing is still true inside them.
    bool _isUsing = false;
};

class Pool : public IPool {
public:
    using CreateFunction = std::function<std::shared_ptr<IPoolObject>()>;
    explicit Pool(CreateFunction create) : createFunction(std::move(create)) {
        // Tests the member, because the parameter has already been moved from.
        if (!createFunction) throw std::invalid_argument("A pool needs a create function.");
    }
    ~Pool() override;
    // The installed recycle functions capture the pool's address, so a copy could not take over
    // the objects.
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    IPoolObject* GetObjectFromPool() override;
    void RecycleUsingObjects() override;
    void ReleaseFreeObjects() override;
    void Dispose(bool recycleUsingObject) override;
    void PreLoad(int num) override;
    void RemoveUnlinkUsingObjects() override;

    const std::vector<std::shared_ptr<IPoolObject>>& FreeObjectStack() const { return _freeObjectStack; }
    const std::map<std::uint32_t, std::shared_ptr<IPoolObject>>& AllObjects() const { return _allObjects; }

private:
    IPoolObject* CreateInstance();
    void RecycleToPool(IPoolObject* obj);
    // Next id to assign. Dispose does not reset it, so ids of released objects do not come back
    // unless the counter wraps.
    std::uint32_t itemInstanceId = 0;
    CreateFunction createFunction;
    std::vector<std::shared_ptr<IPoolObject>> _freeObjectStack;
    std::map<std::uint32_t, std::shared_ptr<IPoolObject>> _allObjects;
};

// A keyed set of pools in insertion order. It does not own its pools beyond the dispose
// operations; a MonoPool in a group is disposed through the group.
template <typename K>
class PoolGroup {
public:
    const std::vector<std::pair<K, IPool*>>& Pools() const { return _pools; }

    // Keys are compared with == in a linear search, so K needs neither an ordering nor a hash.
    void AddPool(const K& key, IPool* pool) {
        if (HasPool(key)) throw std::invalid_argument("An item with the same key has already been added.");
        _pools.emplace_back(key, pool);
    }
    void RemovePool(const K& key) {
        // An unknown key is ignored here, whereas GetPool throws. The return follows the erase at
        // once because the iterator is then invalid.
        for (auto it = _pools.begin(); it != _pools.end(); ++it)
            if (it->first == key) { _pools.erase(it); return; }
    }
    IPool* GetPool(const K& key) const {
        for (auto& [k, p] : _pools)
            if (k == key) return p;
        throw std::out_of_range("The given key was not present in the dictionary.");
    }
    bool HasPool(const K& key) const {
        for (auto& [k, p] : _pools)
            if (k == key) return true;
        return false;
    }
    IPoolObject* GetPoolObjectFromPool(const K& key) { return GetPool(key)->GetObjectFromPool(); }
    void RecycleOnePoolUsingObjects(const K& key) { GetPool(key)->RecycleUsingObjects(); }
    void RecycleAllUsingObjects(const K& /*key*/) {
        for (auto& [k, p] : Snapshot()) p->RecycleUsingObjects();
    }
    void ReleaseOnePoolFreeObjects(const K& key) { GetPool(key)->ReleaseFreeObjects(); }
    void ReleaseAllPoolFreeObjects() {
        for (auto& [k, p] : Snapshot()) p->ReleaseFreeObjects();
    }
    void DisposeOnePool(const K& key, bool recycleUsingObject) {
        // Disposing comes first because removal drops the pointer. The pool object itself is not
        // deleted.
        GetPool(key)->Dispose(recycleUsingObject);
        RemovePool(key);
    }
    void DisposeAllPool(bool recycleUsingObject) {
        for (auto& [k, p] : Snapshot()) p->Dispose(recycleUsingObject);
        _pools.clear();
    }
    void PreLoad(const K& key, int num) { GetPool(key)->PreLoad(num); }

private:
    // Bulk operations loop over this copy, so a hook that adds or removes a pool cannot invalidate
    // the iteration. Only the pointers are copied.
    std::vector<std::pair<K, IPool*>> Snapshot() const { return _pools; }
    std::vector<std::pair<K, IPool*>> _pools;
};

} // namespace game
