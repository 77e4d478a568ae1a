#include "framework/core/StaticUtlis.h"

#include "engine/core/Log.h"
#include "framework/core/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace game {

namespace {
constexpr float RAD2DEG = 57.29578f;

engine::Vector3 Mean(const std::vector<engine::Vector3>& points) {
    engine::Vector3 sum = engine::Vector3::zero();
    for (const auto& p : points) sum += p;
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

template <typename T>
void RequireNotEmpty(const std::vector<T>& values) {
    if (values.empty()) throw std::invalid_argument("Sequence contains no elements");
}
} // namespace

std::int64_t StaticUtlis::DateTimeToTimeStamp(const engine::DateTime& dateTime) {
    // Integer division truncates toward zero, also before the epoch.
    return (dateTime.ToUniversalTime().Ticks() - engine::DateTime::UnixEpochTicks) / engine::DateTime::TicksPerSecond;
}

std::int64_t StaticUtlis::TimeStampNow() { return DateTimeToTimeStamp(engine::DateTime::Now()); }

engine::DateTime StaticUtlis::TimeStampToDateTime(std::int64_t timeStamp) {
    // Checked before multiplying so that no stamp, however damaged, overflows.
    constexpr std::int64_t kMin = -engine::DateTime::UnixEpochTicks / engine::DateTime::TicksPerSecond;
    constexpr std::int64_t kMax = 253'402'300'799; // 9999-12-31 23:59:59 UTC
    if (timeStamp < kMin || timeStamp > kMax)
        throw std::out_of_range("The time stamp " + std::to_string(timeStamp) + " is outside the representable dates.");
    engine::DateTime utc(engine::DateTime::UnixEpochTicks + timeStamp * engine::DateTime::TicksPerSecond,
                         engine::DateTimeKind::Utc);
    return utc.ToLocalTime();
}

bool StaticUtlis::IsSameDay(const engine::DateTime& dateTime1, const engine::DateTime& dateTime2) {
    return dateTime1.Date().Ticks() == dateTime2.Date().Ticks();
}

double StaticUtlis::CalculateTimeSpanDoubleValue(const engine::DateTime& from, const engine::DateTime& to) {
    return to - from;
}

std::int32_t StaticUtlis::CalculateTimeSpanIntValue(const engine::DateTime& from, const engine::DateTime& to) {
    double seconds = std::trunc(to - from);
    if (seconds >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    if (seconds <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(seconds);
}

float StaticUtlis::CalculateTimeSpanFloatValue(const engine::DateTime& from, const engine::DateTime& to) {
    return static_cast<float>(to - from);
}

engine::Task<void> StaticUtlis::WriteByteToFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    try {
        WriteFileAtomically(fileName, bytes);
    } catch (const std::exception& e) {
        engine::Log::Exception("StaticUtlis::WriteByteToFile", e);
        return engine::Task<void>::FromException(std::current_exception());
    }
    return engine::Task<void>::CompletedTask();
}

void StaticUtlis::Reset(const engine::Ref<engine::Transform>& transform) {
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
    object->set_layer(layer);
    for (engine::Transform* child : object->transformPtr()->children()) {
        bool skipped = false;
        for (const auto& i : ignore) skipped = skipped || i.get() == child->owner();
        if (!skipped) SetLayerRecursive(child, layer);
    }
}

void StaticUtlis::SetTag(const engine::Ref<engine::GameObject>& object, const std::string& tag) { object->set_tag(tag); }

namespace {
int AncestorCount(const engine::Transform* t) {
    int n = 0;
    for (const engine::Transform* p = t->parentPtr(); p; p = p->parentPtr()) ++n;
    return n;
}
} // namespace

std::string StaticUtlis::GetUICompentPath(const engine::Ref<engine::Transform>& transform, const std::string& text) {
    std::string path = text;
    for (const engine::Transform* p = transform->parentPtr(); p && AncestorCount(p) >= 3; p = p->parentPtr())
        path = p->name() + "/" + path;
    return path;
}

void StaticUtlis::PlaceOnGrid(const std::vector<engine::Ref<engine::GameObject>>& objects, int column, float gap) {
    if (column <= 0) throw std::invalid_argument("The column count must be positive.");
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto index = static_cast<int>(i);
        objects[i]->transform()->set_position(
            {static_cast<float>(index / column) * gap, 0.0f, static_cast<float>(index % column) * gap});
    }
}

std::string StaticUtlis::GetHierarchyPath(const engine::Ref<engine::Transform>& transform) {
    std::string path = transform->name();
    for (const engine::Transform* p = transform->parentPtr(); p && p->parentPtr(); p = p->parentPtr())
        path = p->name() + "/" + path;
    return path;
}

float StaticUtlis::AngleTo360(float angle) {
    float r = std::fmod(angle, 360.0f);
    if (r < 0) r += 360.0f;
    return r;
}

float StaticUtlis::AngleTo180(float angle) {
    float r = std::fmod(angle, 360.0f);
    if (r > 180.0f) {
        r -= 360.0f;
    } else if (r < -180.0f) {
        r += 360.0f;
    }
    return r;
}

bool StaticUtlis::TryPow(float value, std::int32_t pow, float& result) {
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
    if (lengths < 1e-15) return 0.0f;
    float cos = static_cast<float>(engine::Vector2::Dot(from, to) / lengths);
    cos = std::clamp(cos, -1.0f, 1.0f);
    float angle = std::acos(cos) * RAD2DEG;
    float crossZ = from.x * to.y - from.y * to.x;
    return crossZ > 0 ? -angle : angle;
}

float StaticUtlis::Vector3Angle(engine::Vector3 from, engine::Vector3 to, engine::Vector3 normal) {
    float y = engine::Vector3::Dot(engine::Vector3::Cross(from, to), normal);
    float x = engine::Vector3::Dot(from, to);
    return std::atan2(y, x) * RAD2DEG;
}

float StaticUtlis::DistanceInPlaneXZ(engine::Vector3 p1, engine::Vector3 p2) {
    return engine::Vector2::Distance({p1.x, p1.z}, {p2.x, p2.z});
}

bool StaticUtlis::IsInTriangle2D(engine::Vector2 p, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2) {
    float area = 0.5f * (-p1.y * p2.x + p0.y * (-p1.x + p2.x) + p0.x * (p1.y - p2.y) + p1.x * p2.y);
    float sign = area < 0 ? -1.0f : 1.0f;
    float s = (p0.y * p2.x - p0.x * p2.y + (p2.y - p0.y) * p.x + (p0.x - p2.x) * p.y) * sign;
    float t = (p0.x * p1.y - p0.y * p1.x + (p0.y - p1.y) * p.x + (p1.x - p0.x) * p.y) * sign;
    return s > 0 && t > 0 && (s + t) < 2 * area * sign;
}

bool StaticUtlis::IsInTriangle3DPlaneXZ(engine::Vector3 p, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2) {
    return IsInTriangle2D({p.x, p.z}, {p0.x, p0.z}, {p1.x, p1.z}, {p2.x, p2.z});
}

std::vector<engine::Vector3> StaticUtlis::ScalePosition(engine::Vector3 center, float scale,
                                                        const std::vector<engine::Vector3>& points) {
    std::vector<engine::Vector3> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back((p - center) * scale);
    return out;
}

std::vector<engine::Vector3> StaticUtlis::ScalePositionFromCenter(float scale, const std::vector<engine::Vector3>& points) {
    return ScalePosition(Mean(points), scale, points);
}

std::vector<engine::Vector3> StaticUtlis::ScalePositionZ(engine::Vector3 center, float scale,
                                                         const std::vector<engine::Vector3>& points) {
    std::vector<engine::Vector3> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back({p.x, p.y, (p.z - center.z) * scale});
    return out;
}

std::vector<engine::Vector3> StaticUtlis::ScalePositionZFromCenter(float scale, const std::vector<engine::Vector3>& points) {
    return ScalePositionZ(Mean(points), scale, points);
}

void StaticUtlis::BothLiner(engine::AnimationCurve& curve) {
    const int count = curve.length();
    for (int i = 0; i < count; ++i) {
        engine::Keyframe key = curve[i];
        key.inTangent = i == 0 ? 0.0f : (key.value - curve[i - 1].value) / (key.time - curve[i - 1].time);
        key.outTangent = i == count - 1 ? 0.0f : (curve[i + 1].value - key.value) / (curve[i + 1].time - key.time);
        curve.MoveKey(i, key);
    }
}

bool StaticUtlis::IsMatch(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) { return a == b; }

std::string StaticUtlis::ToLogString(const std::vector<std::int32_t>& values) {
    std::string out;
    for (auto v : values) out += std::to_string(v) + "\t";
    return out;
}

} // namespace game
