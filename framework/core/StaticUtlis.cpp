/*
 * Provides stateless helpers for file writes, scene objects, angle and triangle maths, and point
 * lists. They share no data and need no call order. Several are thin variants: the XZ versions
 * drop the height and forward to 2D maths, and the FromCenter versions compute the mean of the
 * points and pass it on as the centre.
 */
#include "framework/core/StaticUtlis.h"

#include "engine/core/Log.h"
#include "framework/core/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace game {

namespace {
constexpr float RAD2DEG = 57.29578f;

engine::Vector3 Mean(const std::vector<engine::Vector3>& points) {
    // An empty list yields the zero vector, which avoids a division by zero.
    engine::Vector3 sum = engine::Vector3::zero();
    for (const auto& p : points) sum += p;
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

template <typename T>
void RequireNotEmpty(const std::vector<T>& values) {
    // For an empty range max_element and min_element return the end iterator, which must not be
    // dereferenced, so callers check here first.
    if (values.empty()) throw std::invalid_argument("Sequence contains no elements");
}
} // namespace

engine::Task<void> StaticUtlis::WriteByteToFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    // The write runs inside the call, so the returned task is already finished and only carries
    // the outcome. A std::exception reaches the caller through the task, not as a throw.
    try {
        WriteFileAtomically(fileName, bytes);
    } catch (const std::exception& e) {
        engine::Log::Exception("StaticUtlis::WriteByteToFile", e);
        return engine::Task<void>::FromException(std::current_exception());
    }
    return engine::Task<void>::CompletedTask();
}

void StaticUtlis::Reset(const engine::Ref<engine::Transform>& transform) {
    // These values are relative to the parent, so the object ends up at its parent's origin.
    transform->set_localPosition(engine::Vector3::zero());
    transform->set_localEulerAngles(engine::Vector3::zero());
    transform->set_localScale(engine::Vector3::one());
}

namespace {
void SetLayerRecursive(engine::Transform* t, int layer) {
    t->owner()->set_layer(layer);
    for (engine::Transform* child : t->children()) SetLayerRecursive(child, layer);
}
} // namespace

void StaticUtlis::SetLayer(const engine::Ref<engine::GameObject>& object, int layer,
                           const std::vector<engine::Ref<engine::GameObject>>& ignore) {
    // The object itself gets the layer even if it is listed in ignore; the list is compared by
    // identity with its direct children only.
    object->set_layer(layer);
    for (engine::Transform* child : object->transformPtr()->children()) {
        bool skipped = false;
        for (const auto& i : ignore) skipped = skipped || i.get() == child->owner();
        if (!skipped) SetLayerRecursive(child, layer);
    }
}

void StaticUtlis::SetTag(const engine::Ref<engine::GameObject>& object, const std::string& tag) { object->set_tag(tag); }

float StaticUtlis::AngleTo360(float angle) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270,
    // while 725 gives 5 directly.
    float r = std::fmod(angle, 360.0f);
    if (r < 0) r += 360.0f;
    return r;
}

float StaticUtlis::AngleTo180(float angle) {
    // After fmod one turn at most is needed: 270 becomes -90 and -270 becomes 90. Both ends are
    // kept, so 540 gives 180 and -540 gives -180.
    float r = std::fmod(angle, 360.0f);
    if (r > 180.0f) {
        r -= 360.0f;
    } else if (r < -180.0f) {
        r += 360.0f;
    }
    return r;
}

bool StaticUtlis::TryPow(float value, std::int32_t pow, float& result) {
    // The result is written even when the method returns false: 0 to the power -1 leaves infinity
    // in it.
    result = static_cast<float>(std::pow(static_cast<double>(value), pow));
    return !std::isinf(result);
}

std::int32_t StaticUtlis::Max(const std::vector<std::int32_t>& values) {
    RequireNotEmpty(values);
    return *std::max_element(values.begin(), values.end());
}
std::int32_t StaticUtlis::MIn(const std::vector<std::int32_t>& values) {
    RequireNotEmpty(values);
    return *std::min_element(values.begin(), values.end());
}
float StaticUtlis::Max(const std::vector<float>& values) {
    RequireNotEmpty(values);
    return *std::max_element(values.begin(), values.end());
}
float StaticUtlis::Min(const std::vector<float>& values) {
    RequireNotEmpty(values);
    return *std::min_element(values.begin(), values.end());
}

float StaticUtlis::Vector2Angle(engine::Vector2 from, engine::Vector2 to) {
    double lengths = static_cast<double>(from.magnitude()) * to.magnitude();
    // Keeps a zero-length vector from causing a division by zero.
    if (lengths < 1e-15) return 0.0f;
    float cos = static_cast<float>(engine::Vector2::Dot(from, to) / lengths);
    // Rounding can push the quotient slightly past 1 or -1, where acos would return NaN.
    cos = std::clamp(cos, -1.0f, 1.0f);
    float angle = std::acos(cos) * RAD2DEG;
    float crossZ = from.x * to.y - from.y * to.x;
    // From (1,0) to (0,1) the cross term is 1, so the result is -90; swapping the vectors gives
    // 90. Opposite vectors have a cross term of 0 and give 180.
    return crossZ > 0 ? -angle : angle;
}

float StaticUtlis::Vector3Angle(engine::Vector3 from, engine::Vector3 to, engine::Vector3 normal) {
    // From (1,0,0) to (0,1,0) about (0,0,1), y is 1 and x is 0, giving 90. The normal should have
    // unit length, as its length scales y but not x and so skews the angle.
    float y = engine::Vector3::Dot(engine::Vector3::Cross(from, to), normal);
    float x = engine::Vector3::Dot(from, to);
    return std::atan2(y, x) * RAD2DEG;
}

float StaticUtlis::DistanceInPlaneXZ(engine::Vector3 p1, engine::Vector3 p2) {
    return engine::Vector2::Distance({p1.x, p1.z}, {p2.x, p2.z});
}

bool StaticUtlis::IsInTriangle2D(engine::Vector2 p, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2) {
    float area = 0.5f * (-p1.y * p2.x + p0.y * (-p1.x + p2.x) + p0.x * (p1.y - p2.y) + p1.x * p2.y);
    // The area is negative for one winding order; multiplying by the sign makes the test work for
    // both.
    float sign = area < 0 ? -1.0f : 1.0f;
    float s = (p0.y * p2.x - p0.x * p2.y + (p2.y - p0.y) * p.x + (p0.x - p2.x) * p.y) * sign;
    float t = (p0.x * p1.y - p0.y * p1.x + (p0.y - p1.y) * p.x + (p1.x - p0.x) * p.y) * sign;
    // s and t are barycentric weights times twice the area. For (0,0), (4,0), (0,4) the area is 8:
    // point (1,1) gives s = t = 4 and 8 < 16, inside; (2,2) gives 16 < 16, outside. A triangle of
    // zero area contains no point.
    return s > 0 && t > 0 && (s + t) < 2 * area * sign;
}

bool StaticUtlis::IsInTriangle3DPlaneXZ(engine::Vector3 p, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2) {
    // The y of each 2D point holds the z of the 3D one.
    return IsInTriangle2D({p.x, p.z}, {p0.x, p0.z}, {p1.x, p1.z}, {p2.x, p2.z});
}

std::vector<engine::Vector3> StaticUtlis::ScalePosition(engine::Vector3 center, float scale,
                                                        const std::vector<engine::Vector3>& points) {
    std::vector<engine::Vector3> out;
    out.reserve(points.size());
    // With centre x 1 and scale 2, a point at x 3 becomes 4, an offset and not a position around
    // the centre.
    for (const auto& p : points) out.push_back((p - center) * scale);
    return out;
}

std::vector<engine::Vector3> StaticUtlis::ScalePositionFromCenter(float scale, const std::vector<engine::Vector3>& points) {
    // Points at x 0 and 4 have mean 2, so scale 0.5 gives -1 and 1, spread around the origin.
    return ScalePosition(Mean(points), scale, points);
}

std::vector<engine::Vector3> StaticUtlis::ScalePositionZ(engine::Vector3 center, float scale,
                                                         const std::vector<engine::Vector3>& points) {
    std::vector<engine::Vector3> out;
    out.reserve(points.size());
    // x and y stay absolute while z becomes a scaled offset.
    for (const auto& p : points) out.push_back({p.x, p.y, (p.z - center.z) * scale});
    return out;
}

std::vector<engine::Vector3> StaticUtlis::ScalePositionZFromCenter(float scale, const std::vector<engine::Vector3>& points) {
    return ScalePositionZ(Mean(points), scale, points);
}

// Order and length both count: {1,2} does not match {2,1}, and two empty lists match.
bool StaticUtlis::IsMatch(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) { return a == b; }

std::string StaticUtlis::ToLogString(const std::vector<std::int32_t>& values) {
    std::string out;
    // The last number is followed by a tab too; an empty list gives an empty string.
    for (auto v : values) out += std::to_string(v) + "\t";
    return out;
}

} // namespace game
