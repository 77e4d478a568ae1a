/*
 * Hands out reusable objects: a request pops the free stack or, when that is empty, builds a new
 * object, and a recycle pushes the object back. `_allObjects` tracks objects by id, in use or
 * idle, while `_freeObjectStack` holds the idle ones, so a release must remove an object from
 * both.
 */
#include "framework/core/Pool.h"

namespace game {

IPoolObject* Pool::CreateInstance() {
    std::shared_ptr<IPoolObject> obj = createFunction();
    if (!obj) throw std::runtime_error("The pool's create function returned no object.");
    const std::uint32_t id = itemInstanceId++;
    // OnCreate must come before SetRecycleFunction, because PoolObject clears its recycle function
    // there.
    obj->OnCreate(id);
    obj->OnPoolObjectInit();
    IPoolObject* raw = obj.get();
    // The pool clears this function on every object it lets go of, and in its destructor.
    obj->SetRecycleFunction([this, raw]() { RecycleToPool(raw); });
    _allObjects[id] = std::move(obj);
    return raw;
}

Pool::~Pool() {
    for (auto& [id, obj] : _allObjects) obj->SetRecycleFunction(nullptr);
}

IPoolObject* Pool::GetObjectFromPool() {
    if (!_freeObjectStack.empty()) {
        // Last in, first out. A reused object gets OnPoolObjectReset; a new one gets
        // OnPoolObjectInit instead.
        auto obj = _freeObjectStack.back();
        _freeObjectStack.pop_back();
        obj->SetIsUsing(true);
        obj->OnPoolObjectReset();
        return obj.get();
    }
    IPoolObject* obj = CreateInstance();
    obj->SetIsUsing(true);
    return obj;
}

void Pool::RecycleToPool(IPoolObject* obj) {
    if (!obj || !obj->IsUsing()) return; // not in use: ignored
    auto it = _allObjects.find(obj->InstanceId());
    if (it == _allObjects.end() || it->second.get() != obj) return;
    obj->OnBeforeRecycle();
    _freeObjectStack.push_back(it->second);
    obj->OnAfterRecycle();
    obj->SetIsUsing(false);
}

void Pool::RecycleUsingObjects() {
    // Collected first so that hooks run by the recycling cannot disturb a loop over `_allObjects`.
    std::vector<std::shared_ptr<IPoolObject>> inUse;
    for (auto& [id, obj] : _allObjects)
        if (obj->IsUsing()) inUse.push_back(obj);
    for (auto& obj : inUse) obj->RecycleToPool();
}

void Pool::ReleaseFreeObjects() {
    while (!_freeObjectStack.empty()) {
        // This copy keeps the object alive after the erase, so OnDispose can still run on it.
        auto obj = _freeObjectStack.back();
        _freeObjectStack.pop_back();
        obj->SetRecycleFunction(nullptr);
        _allObjects.erase(obj->InstanceId());
        obj->OnDispose();
    }
}

void Pool::Dispose(bool recycleUsingObject) {
    if (recycleUsingObject) RecycleUsingObjects();
    ReleaseFreeObjects();
    for (auto& [id, obj] : _allObjects) obj->SetRecycleFunction(nullptr);
    _allObjects.clear();
    _freeObjectStack.clear();
}

void Pool::PreLoad(int num) {
    int missing = num - static_cast<int>(_freeObjectStack.size());
    if (missing <= 0) return;
    std::vector<IPoolObject*> taken;
    for (int i = 0; i < missing; ++i) taken.push_back(GetObjectFromPool());
    for (auto* obj : taken) obj->RecycleToPool();
}

void Pool::RemoveUnlinkUsingObjects() {
    // Erasing inside the loop over the map would invalidate its iterator, so the ids are gathered
    // first. The objects are forgotten without their recycle or dispose hooks.
    std::vector<std::uint32_t> ids;
    for (auto& [id, obj] : _allObjects)
        if (obj->IsUsing()) ids.push_back(id);
    for (auto id : ids) {
        _allObjects[id]->SetRecycleFunction(nullptr);
        _allObjects.erase(id);
    }
}

} // namespace game
