/*
 * Keeps item views for reuse, one pool per key. Take hands out a free view or calls the factory,
 * and Recycle brings the view back, inactive, under the pool's object. Views in use are not
 * tracked, so one that is never recycled stays out of reach of ReleaseFreeObjects.
 */
#include "framework/ui/UIItemPools.h"

#include "framework/ui/UIComponent.h"

#include <stdexcept>

namespace game {

UIItemPool::UIItemPool(std::string name, Factory factory)
    : object_(engine::GameObject::Create(std::move(name))), factory_(std::move(factory)) {}

engine::Ref<UIComponent> UIItemPool::Take() {
    while (!free_.empty()) {
        engine::Ref<UIComponent> item = free_.back();
        free_.pop_back();
        // An empty reference is dropped and the search goes on, so a view lost while waiting is
        // not handed out.
        if (!item) continue;
        item->transform()->SetParent(nullptr, true);
        item->gameObject()->SetActive(true);
        return item;
    }
    engine::Ref<UIComponent> item = factory_();
    ++created_;
    return item;
}

void UIItemPool::Recycle(const engine::Ref<UIComponent>& item) {
    if (!item) return;
    for (const auto& f : free_)
        if (f == item) return; // already free: never hand one item to two users
    item->gameObject()->SetActive(false);
    item->transform()->SetParent(object_->transform(), true);
    free_.push_back(item);
}

void UIItemPool::PreLoad(int count) {
    std::vector<engine::Ref<UIComponent>> taken;
    for (int missing = count - FreeCount(); missing > 0; --missing) taken.push_back(Take());
    for (auto& item : taken) Recycle(item);
}

void UIItemPool::ReleaseFreeObjects() {
    for (auto& item : free_)
        if (item) engine::Object::Destroy(item->gameObject());
    free_.clear();
}

UIItemPool& UIItemPools::AddPool(const std::string& key, std::unique_ptr<UIItemPool> pool) {
    // Checked before the assignment below, which would otherwise replace the pool and destroy it
    // while callers may still hold references to it.
    if (pools_.count(key)) throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    return *(pools_[key] = std::move(pool));
}

UIItemPool* UIItemPools::Find(const std::string& key) {
    // Uses find rather than operator[], which would insert a null pool that
    // ReleaseAllPoolFreeObjects then dereferences.
    auto it = pools_.find(key);
    return it == pools_.end() ? nullptr : it->second.get();
}

void UIItemPools::PreLoad(const std::string& key, int count) {
    if (UIItemPool* pool = Find(key)) pool->PreLoad(count);
}

void UIItemPools::ReleaseAllPoolFreeObjects() {
    for (auto& [key, pool] : pools_) pool->ReleaseFreeObjects();
}

} // namespace game
