#pragma once
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/math/AnimationCurve.h"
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

// Stateless helpers: Unix time stamps, file writes, transforms and layers, angle and triangle
// maths, point scaling, curve tangents and small list helpers.
class StaticUtlis {
public:
    // ---- time stamps (Unix seconds, UTC) ----
    // The date-time converted to UTC (local and unspecified ones are taken as local time), in
    // whole seconds since 1970-01-01 00:00 UTC, truncated toward zero.
    static std::int64_t DateTimeToTimeStamp(const engine::DateTime& dateTime);
    static std::int64_t TimeStampNow();
    // The local date and time of that instant, with the zone's offset at that instant (so
    // daylight saving time is honoured). A stamp outside years 1-9999 throws std::out_of_range.
    static engine::DateTime TimeStampToDateTime(std::int64_t timeStamp);
    static engine::DateTime ZeroTimeStampDateTime() { return TimeStampToDateTime(0); }
    // Equal year, month and day; times and kinds are ignored.
    static bool IsSameDay(const engine::DateTime& dateTime1, const engine::DateTime& dateTime2);
    // Seconds from `from` to `to`. The int form truncates toward zero and saturates at the
    // 32-bit range instead of wrapping.
    static double CalculateTimeSpanDoubleValue(const engine::DateTime& from, const engine::DateTime& to);
    static std::int32_t CalculateTimeSpanIntValue(const engine::DateTime& from, const engine::DateTime& to);
    static float CalculateTimeSpanFloatValue(const engine::DateTime& from, const engine::DateTime& to);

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
    // text prefixed by "name/" of every ancestor that has at least three ancestors above it,
    // so the two top levels of a screen's hierarchy are left out.
    static std::string GetUICompentPath(const engine::Ref<engine::Transform>& transform, const std::string& text);
    // Object i goes to the position (floor(i / column) * gap, 0, (i % column) * gap).
    static void PlaceOnGrid(const std::vector<engine::Ref<engine::GameObject>>& objects, int column, float gap);
    // The object's name prefixed by "name/" of each ancestor except the topmost one.
    static std::string GetHierarchyPath(const engine::Ref<engine::Transform>& transform);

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
    // ---- curves ----
    // Makes the curve piecewise linear: each key's in-tangent is the slope from the previous key
    // and its out-tangent the slope to the next one (0 at the ends); other key data is kept.
    static void BothLiner(engine::AnimationCurve& curve);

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
