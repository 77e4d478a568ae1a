#pragma once
// The UI manager's pools of item views, keyed by item class full name.
// It keeps the minimum the UI manager needs (a factory, the free items, take, preload, release),
// with the shape of the framework's pool group.
#include "engine/core/GameObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class UIComponent;

class UIItemPool {
public:
    using Factory = std::function<engine::Ref<UIComponent>()>;
    UIItemPool(std::string name, Factory factory);

    // The pool's own object ("<ShortName> [Pool]"); free items wait under it, inactive.
    engine::Ref<engine::GameObject> PoolObject() const { return object_; }
    engine::Ref<UIComponent> Take();
    void Recycle(const engine::Ref<UIComponent>& item);
    // Creates items until `count` are free.
    void PreLoad(int count);
    void ReleaseFreeObjects();
    int FreeCount() const { return static_cast<int>(free_.size()); }
    int CreatedCount() const { return created_; }

private:
    engine::Ref<engine::GameObject> object_;
    Factory factory_;
    std::vector<engine::Ref<UIComponent>> free_;
    int created_ = 0;
};

class UIItemPools {
public:
    // Throws std::invalid_argument for a key already present.
    UIItemPool& AddPool(const std::string& key, std::unique_ptr<UIItemPool> pool);
    UIItemPool* Find(const std::string& key);
    void PreLoad(const std::string& key, int count);
    void ReleaseAllPoolFreeObjects();
    void Clear() { pools_.clear(); }

private:
    std::map<std::string, std::unique_ptr<UIItemPool>> pools_;
};

} // namespace game
