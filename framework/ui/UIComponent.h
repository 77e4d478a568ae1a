#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "framework/core/Interfaces.h"
#include "framework/core/MonoPool.h"

#include <string>
#include <vector>

namespace game {

// Base of every generated item view: a pooled scene object whose view binds when it is added.
// Item classes declare `static constexpr const char* ClassName` (their short name).
class UIComponent : public MonoPoolObject, public IBuildBind<> {
public:
    void OnBuildBindSuccess() override { Bind(); }
    virtual void Bind() {}
    virtual void SetVisible(bool visible) { gameObject()->SetActive(visible); }
    void ResetTransformPram() {
        transform()->set_localPosition(engine::Vector3(0, 0, 0));
        transform()->set_localScale(engine::Vector3(1, 1, 1));
    }

    // An item taken from the UI manager's pool of T (defined with the UI manager).
    template <typename T> static engine::Ref<T> CreateInstance();
    template <typename T> static std::vector<engine::Ref<T>> CreateInstances(int count);
    // A new item of T from the template at address, instantiated at the root outside any pool;
    // throws "加载失败{0},{1}" (address, load status) when the template does not load.
    template <typename T> static engine::Task<engine::Ref<T>> CreateInstanceAsync(std::string address);
};

// The short and full names of an item or screen class: the full name keys its pool.
template <typename T>
struct ClassNames {
    static std::string Short() { return T::ClassName; }
    static std::string Full() { return std::string("game::") + T::ClassName; }
};

} // namespace game
