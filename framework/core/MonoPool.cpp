/*
 * Reuses scene objects: GetObjectFromPool pops a free one or has CreateInstance build one, and
 * each object carries a function that leads back to its pool's private RecycleToPool. The free
 * stack holds objects ready for use, while _allObjects tracks free and used ones by id. Clearing
 * an object's recycle function cuts its link to the pool, which is how release, disposal and
 * unlinking let objects go.
 */
#include "framework/core/MonoPool.h"

#include <stdexcept>

namespace game {

void MonoPoolObject::OnCreate(std::uint32_t instanceId) {
    _recycleFunction = nullptr;
    _isUsing = false;
    _instanceId = instanceId;
}

// Without a recycle function this does nothing, which is the state of an object its pool has
// released or unlinked.
void MonoPoolObject::RecycleToPool() {
    if (_recycleFunction) {
        auto f = _recycleFunction; // the call may clear it
        f();
    }
}

void MonoPoolObject::OnPoolObjectReset() { gameObject()->SetActive(true); }
void MonoPoolObject::OnBeforeRecycle() { gameObject()->SetActive(false); }
void MonoPoolObject::OnPreload() { gameObject()->SetActive(false); }
void MonoPoolObject::OnDispose() {
    _recycleFunction = nullptr;
    engine::Object::Destroy(gameObject());
}

engine::Ref<MonoPool> MonoPool::BuildPool(CreateFunction create, bool dontDestroy, const std::string& poolName) {
    if (!create) throw std::invalid_argument("A pool needs a create function.");
    auto go = engine::GameObject::Create(poolName);
    auto pool = go->AddComponent<MonoPool>();
    if (dontDestroy) engine::Object::DontDestroyOnLoad(go);
    pool->createFunction = std::move(create);
    return pool;
}

engine::Ref<MonoPool> MonoPool::BuildPool(std::shared_ptr<engine::Prefab> res, bool dontDestroy, const std::string& poolName) {
    return BuildPool<MonoPoolObject>(std::move(res), dontDestroy, poolName);
}

MonoPoolObject* MonoPool::CreateInstance() {
    engine::Ref<MonoPoolObject> obj = createFunction();
    // Checked before an id is drawn, so a failed creation uses up no id and leaves no entry in
    // _allObjects.
    if (!obj) throw std::runtime_error("The pool's create function returned no object.");
    const std::uint32_t id = CreateInstanceId();
    obj->OnCreate(id);
    obj->OnPoolObjectInit();
    engine::Ref<MonoPool> self(this);
    engine::Ref<MonoPoolObject> weak = obj;
    // Has to come after OnCreate, which clears the recycle function. Both references are tested
    // when the function runs, so recycling after the pool is destroyed does nothing.
    obj->SetRecycleFunction([self, weak]() {
        if (self) self->RecycleToPool(weak);
    });
    _allObjects[id] = obj;
    return obj.get();
}

MonoPoolObject* MonoPool::GetObjectFromPool() {
    while (HasFreeObject()) {
        engine::Ref<MonoPoolObject> obj = _freeObjectStack.back();
        _freeObjectStack.pop_back();
        if (!obj) continue; // destroyed behind the pool's back
        // Marked as used before the reset hook, because RecycleToPool ignores an object that is
        // not in use.
        obj->SetIsUsing(true);
        obj->transform()->SetParent(engine::Ref<engine::Transform>(), true);
        obj->OnPoolObjectReset();
        return obj.get();
    }
    MonoPoolObject* obj = CreateInstance();
    obj->SetIsUsing(true);
    return obj;
}

void MonoPool::RecycleToPool(const engine::Ref<MonoPoolObject>& obj) {
    // A recycle of an object that is not in use (already free, or recycled twice) is ignored.
    if (!obj || !obj->IsUsing()) return;
    obj->OnBeforeRecycle();
    _freeObjectStack.push_back(obj);
    obj->transform()->SetParent(transform(), true);
    obj->OnAfterRecycle();
    obj->SetIsUsing(false);
}

void MonoPool::RecycleUsingObjects() {
    // Collects first and recycles afterwards, since the hooks run by a recycle may change
    // _allObjects and upset the iteration.
    std::vector<engine::Ref<MonoPoolObject>> inUse;
    for (auto& [id, obj] : _allObjects)
        if (obj && obj->IsUsing()) inUse.push_back(obj);
    for (auto& obj : inUse)
        if (obj) obj->RecycleToPool();
}

void MonoPool::ReleaseFreeObjects() {
    while (HasFreeObject()) {
        engine::Ref<MonoPoolObject> obj = _freeObjectStack.back();
        _freeObjectStack.pop_back();
        if (!obj) continue;
        // The link and the map entry go before the dispose hooks run, so a RecycleToPool call from
        // BeforeDispose cannot put the object back on the stack.
        obj->SetRecycleFunction(nullptr);
        _allObjects.erase(obj->InstanceId());
        obj->BeforeDispose();
        obj->OnDispose();
    }
}

// With true, used objects are first returned and then destroyed along with the free ones. With
// false, they are not destroyed here, but their recycle function is cleared, so a later
// RecycleToPool does nothing.
void MonoPool::Dispose(bool recycleUsingObject) {
    if (recycleUsingObject) RecycleUsingObjects();
    ReleaseFreeObjects();
    for (auto& [id, obj] : _allObjects)
        if (obj) obj->SetRecycleFunction(nullptr);
    _allObjects.clear();
    _freeObjectStack.clear();
    engine::Object::Destroy(gameObject());
}

void MonoPool::PreLoad(int num) {
    int missing = num - static_cast<int>(_freeObjectStack.size());
    if (missing <= 0) return;
    // Holds every taken object until the loop ends. Recycling inside the loop would put the object
    // back on top of the stack and the next step would take the same one again.
    std::vector<engine::Ref<MonoPoolObject>> taken;
    taken.reserve(static_cast<std::size_t>(missing));
    for (int i = 0; i < missing; ++i) {
        engine::Ref<MonoPoolObject> obj(GetObjectFromPool());
        obj->OnPreload();
        taken.push_back(obj);
    }
    for (auto& obj : taken)
        if (obj) obj->RecycleToPool();
}

void MonoPool::RemoveUnlinkUsingObjects() {
    // Ids are gathered first because erasing the current entry would invalidate the running map
    // iteration.
    std::vector<std::uint32_t> ids;
    for (auto& [id, obj] : _allObjects)
        if (obj && obj->IsUsing()) ids.push_back(id);
    for (auto id : ids) {
        // The object itself lives on, but the pool no longer tracks it and will not dispose of it.
        _allObjects[id]->SetRecycleFunction(nullptr);
        _allObjects.erase(id);
    }
}

} // namespace game
