/*
 * Converts between epoch milliseconds in UTC and ISO 8601 text, reads the kiosk's UTC offset, and
 * finds the UTC bounds of a local calendar day. floorDiv rounds toward negative infinity so times
 * before the epoch land on the right day, and digits reads the fixed-width fields of the strict
 * ISO reader. None of the functions holds state.
 */
#include "time_util.h"

#include <chrono>
#include <cstdio>

namespace shop {

namespace {
constexpr std::int64_t kDayMs = 86'400'000;

// Integer division rounded down rather than toward zero: floorDiv(-1, 86'400'000) is -1, where
// plain division gives 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Reads exactly count decimal digits at pos, failing on a missing or non-digit character and
// leaving out untouched then; callers read at most four digits, so value cannot overflow.
bool digits(std::string_view text, size_t pos, size_t count, int &out)
{
    if (pos + count > text.size())
        return false;
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}
} // namespace

std::int64_t nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string isoUtc(std::int64_t ms)
{
    using namespace std::chrono;
    const sys_days day{days{floorDiv(ms, kDayMs)}};
    const year_month_day ymd{day};
    // Milliseconds into the day, always in [0, kDayMs): for ms = -1 the day is the one before the
    // epoch and inDay is 86'399'999, printed as 23:59:59.999.
    const std::int64_t inDay = ms - floorDiv(ms, kDayMs) * kDayMs;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), static_cast<long long>(inDay / 3'600'000),
                  static_cast<long long>(inDay / 60'000 % 60), static_cast<long long>(inDay / 1000 % 60),
                  static_cast<long long>(inDay % 1000));
    return buffer;
}

std::optional<std::int64_t> parseIso(std::string_view text)
{
    using namespace std::chrono;
    int y, mo, d, h, mi, s;
    if (!digits(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !digits(text, 5, 2, mo) || text[7] != '-'
        || !digits(text, 8, 2, d) || text[10] != 'T' || !digits(text, 11, 2, h) || text[13] != ':'
        || !digits(text, 14, 2, mi) || text[16] != ':' || !digits(text, 17, 2, s))
        return std::nullopt;
    size_t pos = 19;
    std::int64_t fraction = 0;
    // Fraction digits are weighted 100, 10, 1 and then 0, so ".5" gives 500 ms and digits past the
    // third are accepted but add nothing.
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int scale = 100;
        const size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            fraction += (text[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
        if (pos == start)
            return std::nullopt;
    }
    int offset = 0;
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        int oh, om;
        if (!digits(text, pos + 1, 2, oh) || pos + 3 >= text.size() || text[pos + 3] != ':'
            || !digits(text, pos + 4, 2, om))
            return std::nullopt;
        // "+05:30" gives 330 and "-01:00" gives -60; subtracting it below turns the local wall
        // time into UTC.
        offset = (oh * 60 + om) * (text[pos] == '-' ? -1 : 1);
        pos += 6;
    } else {
        return std::nullopt;
    }
    const year_month_day ymd{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    // Checked only after the whole text is read, so trailing characters, a day past the month's
    // end or hour 24 all give nothing.
    if (pos != text.size() || !ymd.ok() || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    const std::int64_t days = sys_days{ymd}.time_since_epoch().count();
    return days * kDayMs + ((h * 60 + mi - offset) * 60 + s) * std::int64_t(1000) + fraction;
}

std::optional<int> parseOffsetMinutes(std::string_view text)
{
    size_t pos = 0;
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        pos = 1;
    }
    if (pos == text.size() || text.size() - pos > 4)
        return std::nullopt;
    int value = 0;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < '0' || text[pos] > '9')
            return std::nullopt;
        value = value * 10 + (text[pos] - '0');
    }
    if (value >= 24 * 60)
        return std::nullopt;
    return negative ? -value : value;
}

// Shifts into local time, floors to local midnight and shifts back. At offset 120, ms 84'600'000
// becomes 91'800'000 locally, which floors to 86'400'000, so the span is [79'200'000,
// 165'600'000).
DaySpan localDay(std::int64_t ms, int offsetMinutes)
{
    const std::int64_t shift = std::int64_t(offsetMinutes) * 60'000;
    const std::int64_t localStart = floorDiv(ms + shift, kDayMs) * kDayMs;
    return {localStart - shift, localStart - shift + kDayMs};
}

} // namespace shop
