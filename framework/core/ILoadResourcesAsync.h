#pragma once
#include "engine/core/Task.h"

namespace game {

// A component that loads what it needs before use.
class ILoadResourcesAsync {
public:
    virtual ~ILoadResourcesAsync() = default;
    virtual engine::Task<void> LoadResourcesAsync() = 0;
};

} // namespace game
