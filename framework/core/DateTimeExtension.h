#pragma once
#include "framework/core/StaticUtlis.h"

namespace game {

// The time-stamp conversions of StaticUtlis, offered on date-time values.
class DateTimeExtension {
public:
    static std::int64_t ToTimeStamp(const engine::DateTime& dateTime) { return StaticUtlis::DateTimeToTimeStamp(dateTime); }
    static engine::DateTime ToDateTime(std::int64_t timeStamp) { return StaticUtlis::TimeStampToDateTime(timeStamp); }
};

} // namespace game
