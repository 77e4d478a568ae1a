#pragma once
#include "engine/core/GameObject.h"
#include "framework/core/Interfaces.h"

#include <utility>

namespace game {

// Get-or-add of a component: an existing one is returned as is (the parameters are ignored and
// no hook runs); a newly added one gets OnBuildBindSuccess(params...) once, in the order given.
class ComponentBuilder {
public:
    template <typename TComponent, typename... Params>
    static engine::Ref<TComponent> BuildBind(const engine::Ref<engine::GameObject>& target, Params&&... params) {
        if (engine::Ref<TComponent> existing = target->template GetComponent<TComponent>()) return existing;
        engine::Ref<TComponent> added = target->template AddComponent<TComponent>();
        added->OnBuildBindSuccess(std::forward<Params>(params)...);
        return added;
    }
};

} // namespace game
