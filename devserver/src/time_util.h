// Times are kept as milliseconds since the Unix epoch, UTC.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shop {

std::int64_t nowMs();

// "2026-12-15T07:08:56.123Z"
std::string isoUtc(std::int64_t ms);
// Reads "YYYY-MM-DDTHH:MM:SS[.fff](Z|±HH:MM)"; nothing when the text is not of that form.
std::optional<std::int64_t> parseIso(std::string_view text);

// The shop's offset from UTC in minutes, positive east of UTC, as the kiosk sends it in its
// "time-zone" header. Nothing when the text is not a whole number within a day.
std::optional<int> parseOffsetMinutes(std::string_view text);

// The UTC span [begin, end) of the local calendar day that contains `ms`, for a clock that is
// `offsetMinutes` ahead of UTC.
struct DaySpan {
    std::int64_t begin;
    std::int64_t end;
};
DaySpan localDay(std::int64_t ms, int offsetMinutes);

} // namespace shop
