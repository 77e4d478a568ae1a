#pragma once
// Catalogue types and component types of the animation system, known to the asset database
// and the component registry from the start:
//   "AnimationClip": {"name", "length", "wrapMode": "Once"|"Loop"|"ClampForever", "frameRate",
//                     "events": [{"functionName", "intParameter", "floatParameter",
//                                 "stringParameter", "time"}]}
//   "AnimatorController": {"parameters": [{"name", "type": "Float"|"Int"|"Bool"|"Trigger",
//                          "default"}], "states": [{"name", "clip": address, "speed"}],
//                          "defaultState", "transitions": [{"from" (absent: any state), "to",
//                          "hasExitTime", "exitTime", "conditions": [{"parameter",
//                          "mode": "If"|"IfNot"|"Greater"|"Less"|"Equals"|"NotEqual",
//                          "threshold"}]}]}
//   "AnimatorOverrideController": {"controller": address,
//                                  "overrides": [{"original": clip name, "override": address}]}
// Components: "Animation" (fields "clip", "clips", "playAutomatically"), "Animator" (fields
// "controller", "speed").
#include "engine/assets/PackagedAssets.h"

namespace engine::detail {
std::shared_ptr<Asset> LoadAnimationClip(const PackagedAssets::Source&, const PackagedAssets::LoadDependency&);
std::shared_ptr<Asset> LoadAnimatorController(const PackagedAssets::Source&, const PackagedAssets::LoadDependency&);
std::shared_ptr<Asset> LoadAnimatorOverrideController(const PackagedAssets::Source&, const PackagedAssets::LoadDependency&);
void RegisterAnimationComponents();
} // namespace engine::detail
