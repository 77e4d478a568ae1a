#pragma once
#include <cstdint>
#include <functional>

namespace game {

enum class WaitType : std::int32_t {
    Update = 0,             // scaled seconds, counted every frame
    UnScaleUpdate = 1,      // unscaled seconds, every frame
    FixedUpdate = 2,        // scaled seconds, every fixed step
    UnScaleFixedUpdate = 3, // unscaled seconds, every fixed step
    Frame = 4,              // frames
};

// One delayed action and the caller's cancel handle. It fires once; ClearAction stops its
// action from ever running (the instance still reaches its deadline and is then dropped).
class WaitTimeActionInstance {
public:
    WaitTimeActionInstance(std::function<void()> action, float waitTime, game::WaitType waitType)
        : Action(std::move(action)), WaitTime(waitTime), WaitType(waitType) {}
    WaitTimeActionInstance(std::function<void()> action, std::int32_t waitFrame, game::WaitType waitType)
        : Action(std::move(action)), WaitFrame(waitFrame), WaitType(waitType) {}

    // Calls the action if set. The instance counts as complete afterwards even when the action
    // throws (the exception still passes on), so a failing action never fires twice.
    void Invoke() {
        std::function<void()> action = Action;
        try {
            if (action) action();
        } catch (...) {
            IsComplete = true;
            throw;
        }
        IsComplete = true;
    }
    void ClearAction() {
        Action = nullptr;
        IsClear = true;
    }
    void AddWaitTime(float time) { CurWaitTIme += time; }
    void AddFrame(std::int32_t frame) { CurFrame += frame; }
    bool CanInvoke() const {
        if (IsComplete) return false;
        switch (WaitType) {
        case game::WaitType::Update:
        case game::WaitType::UnScaleUpdate:
        case game::WaitType::FixedUpdate:
        case game::WaitType::UnScaleFixedUpdate:
            return CurWaitTIme >= WaitTime;
        case game::WaitType::Frame:
            return CurFrame >= WaitFrame;
        }
        return false;
    }
    std::function<void()> Action;
    float WaitTime = 0;
    std::int32_t WaitFrame = 0;
    game::WaitType WaitType;
    float CurWaitTIme = 0;
    std::int32_t CurFrame = 0;
    bool IsComplete = false;
    bool IsClear = false;
};

} // namespace game
