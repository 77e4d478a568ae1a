#pragma once
// Internal state of the scene and the player loop, shared by the engine core's sources.
#include "engine/core/GameObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

struct Runtime {
    // Scene
    std::map<std::int32_t, std::unique_ptr<GameObject>> objects; // owner of every live object, by id
    std::vector<Transform*> roots;                               // root order (sibling order)
    std::vector<Behaviour*> behaviours;                          // creation order; null = removed
    std::size_t removedBehaviours = 0;
    std::vector<Ref<Behaviour>> startQueue;
    struct PendingDestroy { Ref<Object> target; double due; };
    std::vector<PendingDestroy> pendingDestroy;
    std::vector<std::unique_ptr<Object>> graveyard; // destroyed, freed at the end of the frame
    std::string sceneName;

    // Clock
    double time = 0, unscaledTime = 0, fixedTime = 0, fixedUnscaledTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1;
    double fixedAccumulator = 0;
    std::int32_t frameCount = 0;
    bool inFixedStep = false;
    bool inStep = false;
    bool focused = true;
};

Runtime& RT();

// Lifecycle operations on the scene.
struct SceneOps {
    static void CallHook(Behaviour* b, const char* hook, void (Behaviour::*fn)());
    static void Awake(Behaviour* b) { b->awoken_ = true; CallHook(b, "Awake", &Behaviour::Awake); }
    static void Enable(Behaviour* b);
    static void Disable(Behaviour* b);
    static void RegisterBehaviour(Behaviour* b);
    static void UnregisterBehaviour(Behaviour* b);
    // Recomputes activeInHierarchy below `go` and runs the enable/disable hooks that follow.
    static void Propagate(GameObject* go, bool parentActive);
    static void DestroyObjectNow(GameObject* go);
    static void DestroyComponentNow(Component* c);
    static void DetachFromParent(Transform* t);
    static void Bury(std::unique_ptr<Object> o) { RT().graveyard.push_back(std::move(o)); }
    static void CompactBehaviours();
    static bool& Kept(GameObject* go) { return go->kept_; }
    // Loop phases.
    static void StartPending();
    static void ForEachRunning(const char* hook, void (Behaviour::*fn)());
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void RunFocus(bool focus);
    static void RunDeferredDestroy();
    static void Clear();
};

} // namespace engine::detail
