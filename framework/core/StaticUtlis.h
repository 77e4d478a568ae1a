#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animation;
class AnimationClip;
class Animator;
} // namespace engine

namespace game {

// Stateless helpers: file writes, transforms and layers, angle and triangle maths, point scaling
// and small list helpers.
class StaticUtlis {
public:
    // ---- files ----
    // Writes bytes as the whole content of fileName (its folder is created when missing)
    // through a temporary file renamed over the target, so an interrupted write never leaves a
    // truncated file. The task faults with the error, which is also logged (callers do not
    // await it); an empty, "." or ".." file name is refused.
    static engine::Task<void> WriteByteToFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes);

    // ---- transforms and objects ----
    // Local position (0,0,0), rotation angles (0,0,0), scale (1,1,1).
    static void Reset(const engine::Ref<engine::Transform>& transform);
    static void ResetTransform(const engine::Ref<engine::Transform>& transform) { Reset(transform); }
    // The layer of the object and all its descendants; a direct child listed in ignore is
    // skipped with its whole subtree (deeper levels are not filtered).
    static void SetLayer(const engine::Ref<engine::GameObject>& object, int layer,
                         const std::vector<engine::Ref<engine::GameObject>>& ignore = {});
    static void SetTag(const engine::Ref<engine::GameObject>& object, const std::string& tag);

    // ---- angles, vectors and triangles (degrees) ----
    // 0 <= result < 360.
    static float AngleTo360(float angle);
    // -180 <= result <= 180.
    static float AngleTo180(float angle);
    // value to the integer power; false when the result is infinite.
    static bool TryPow(float value, std::int32_t pow, float& result);
    // Largest or smallest element; the array must not be empty (std::invalid_argument).
    static std::int32_t Max(const std::vector<std::int32_t>& values);
    static std::int32_t MIn(const std::vector<std::int32_t>& values);
    static float Max(const std::vector<float>& values);
    static float Min(const std::vector<float>& values);
    // Angle between two 2D vectors; 0 when the product of their lengths is below 1e-15;
    // negative when the z of from x to is positive.
    static float Vector2Angle(engine::Vector2 from, engine::Vector2 to);
    // Signed angle about normal: atan2(dot(from x to, normal), dot(from, to)).
    static float Vector3Angle(engine::Vector3 from, engine::Vector3 to, engine::Vector3 normal);
    static float DistanceInPlaneXZ(engine::Vector3 p1, engine::Vector3 p2);
    // Strictly inside (edges and corners are outside).
    static bool IsInTriangle2D(engine::Vector2 p, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2);
    static bool IsInTriangle3DPlaneXZ(engine::Vector3 p, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);

    // ---- points and lists ----
    // Each point's offset from center times scale (the centre is not added back).
    static std::vector<engine::Vector3> ScalePosition(engine::Vector3 center, float scale,
                                                      const std::vector<engine::Vector3>& points);
    static std::vector<engine::Vector3> ScalePositionFromCenter(float scale, const std::vector<engine::Vector3>& points);
    // (x, y, (z - center.z) * scale) per point.
    static std::vector<engine::Vector3> ScalePositionZ(engine::Vector3 center, float scale,
                                                       const std::vector<engine::Vector3>& points);
    static std::vector<engine::Vector3> ScalePositionZFromCenter(float scale, const std::vector<engine::Vector3>& points);
    static bool IsMatch(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b);
    // Each number followed by a TAB.
    static std::string ToLogString(const std::vector<std::int32_t>& values);

    // ---- animation clips (StaticUtlisAnimation.cpp) ----
    // Length of the first clip of that name in the animator's controller; 0 when missing.
    static float GetClipLength(const engine::Ref<engine::Animator>& animator, const std::string& clipName);
    static float GetClipLength(const engine::Ref<engine::Animation>& animation, const std::string& clipName);
    static std::vector<std::shared_ptr<engine::AnimationClip>> GetAnimatorClips(const engine::Ref<engine::Animator>& animator,
                                                                                int layerIndex);
    // Clip name -> clip of the controller; a repeated name throws std::invalid_argument.
    static std::map<std::string, std::shared_ptr<engine::AnimationClip>> GetAnimatorClipsToDic(
        const engine::Ref<engine::Animator>& animator);
    // Replaces every clip (or only the named one) of the clip player by a copy of the same name.
    static void RebuildInstantiateAnimationClips(const engine::Ref<engine::Animation>& animation, bool allClips,
                                                 const std::string& clipName);
    // Gives the animator an override controller over its controller in which every clip (or the
    // named one) is replaced by a copy of the same name; assigns none, then the override. A
    // repeated clip name logs "存在同名的动画片段：" + name and reuses the first copy.
    static void RebuildInstantiateAnimatorClips(const engine::Ref<engine::Animator>& animator, bool allClips,
                                                const std::string& clipName);
    static bool IsPlayingAnimClip(const engine::Ref<engine::Animator>& animator, const std::string& clipName, int layer);
};

} // namespace game
