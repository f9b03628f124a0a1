#include "data/MeasurementStart.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <chrono>
#include <string>

#include "data/FormatRecogniser.h"
#include "data/instruments/TextTable.h"

namespace ferinax {
namespace {

using instruments::Lines;
using instruments::trim;

struct Date {
    int year = 0, month = 0, day = 0;
};

std::optional<int> integer(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "Feb.", "July", "Sept" -> 2, 7, 9: the first three letters decide.
std::optional<int> monthNamed(std::string_view name) {
    static constexpr std::array<std::string_view, 12> Names = {
        "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    if (name.size() < 3) return std::nullopt;
    std::string first;
    for (char c : name.substr(0, 3))
        first += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (first == Names[i]) return static_cast<int>(i) + 1;
    return std::nullopt;
}

// "4/23/2018" or "10-12-2018": month, day, year, as the US-made instruments write them.
std::optional<Date> numericDate(std::string_view text) {
    text = trim(text);
    const auto first = text.find_first_of("/-");
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = text.find(text[first], first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto month = integer(text.substr(0, first));
    const auto day = integer(text.substr(first + 1, second - first - 1));
    const auto year = integer(text.substr(second + 1));
    if (!month || !day || !year) return std::nullopt;
    return Date{*year, *month, *day};
}

// "Feb. 20, 2020" or "July 19, 2018": a month's name, the day, a comma, the year.
std::optional<Date> namedDate(std::string_view text) {
    text = trim(text);
    const auto blank = text.find(' ');
    const auto comma = text.find(',');
    if (blank == std::string_view::npos || comma == std::string_view::npos || comma < blank)
        return std::nullopt;
    const auto month = monthNamed(text.substr(0, blank));
    const auto day = integer(trim(text.substr(blank + 1, comma - blank - 1)));
    const auto year = integer(trim(text.substr(comma + 1)));
    if (!month || !day || !year) return std::nullopt;
    return Date{*year, *month, *day};
}

// "16:43:15", "10:02:46.000" or "9:40:30 AM", in seconds after midnight.
std::optional<double> timeOfDay(std::string_view text) {
    text = trim(text);
    int shift = 0; // hours added for the 12-hour clock
    bool twelveHour = false;
    if (text.size() > 3 && (text.ends_with("AM") || text.ends_with("PM"))) {
        twelveHour = true;
        shift = text.ends_with("PM") ? 12 : 0;
        text = trim(text.substr(0, text.size() - 2));
    }
    const auto first = text.find(':');
    const auto second = text.find(':', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) return std::nullopt;
    auto hour = integer(text.substr(0, first));
    const auto minute = integer(text.substr(first + 1, second - first - 1));
    const std::string_view secondsText = text.substr(second + 1);
    const auto point = secondsText.find('.');
    const auto seconds = integer(secondsText.substr(0, point));
    double fraction = 0;
    if (point != std::string_view::npos) {
        // Nine digits (nanoseconds) are more than any instrument's clock resolves.
        const std::string_view digits = secondsText.substr(point + 1, 9);
        const auto whole = integer(digits);
        if (digits.empty() || !whole || *whole < 0) return std::nullopt;
        fraction = *whole / std::pow(10.0, static_cast<double>(digits.size()));
    }
    if (!hour || !minute || !seconds) return std::nullopt;
    if (twelveHour) {
        if (*hour < 1 || *hour > 12) return std::nullopt;
        hour = *hour % 12 + shift;
    }
    if (*hour < 0 || *hour > 23 || *minute < 0 || *minute > 59 || *seconds < 0 || *seconds > 60)
        return std::nullopt;
    return *hour * 3600.0 + *minute * 60.0 + *seconds + fraction;
}

std::optional<double> secondsOf(std::optional<Date> date, std::optional<double> time) {
    if (!date || !time) return std::nullopt;
    using namespace std::chrono;
    const year_month_day day{year{date->year}, month{static_cast<unsigned>(date->month)},
                             std::chrono::day{static_cast<unsigned>(date->day)}};
    if (!day.ok()) return std::nullopt;
    return static_cast<double>(sys_seconds{sys_days{day}}.time_since_epoch().count()) + *time;
}

// The rest of the first line that starts with `key` (after blanks), or none.
std::optional<std::string_view> after(const Lines& lines, std::string_view key) {
    for (std::string_view line : lines) {
        line = trim(line);
        if (line.starts_with(key)) return line.substr(key.size());
    }
    return std::nullopt;
}

// Gamry: "DATE<tab>LABEL<tab>4/23/2018<tab>Date" and the same for TIME.
std::optional<std::string_view> gamryLabel(const Lines& lines, std::string_view key) {
    const auto rest = after(lines, key);
    if (!rest) return std::nullopt;
    const auto fields = instruments::splitFields(*rest, '\t');
    if (fields.size() < 3 || fields[1] != "LABEL") return std::nullopt;
    return fields[2];
}

std::optional<double> optionalSeconds(std::optional<std::string_view> date,
                                      std::optional<std::string_view> time, bool named) {
    if (!date || !time) return std::nullopt;
    return secondsOf(named ? namedDate(*date) : numericDate(*date), timeOfDay(*time));
}

} // namespace

std::optional<double> measurementStart(std::string_view text) {
    const auto format = recogniseFormat(text);
    if (!format) return std::nullopt;
    const Lines lines = instruments::splitLines(text);
    switch (*format) {
    case DataFormat::Gamry:
        return optionalSeconds(gamryLabel(lines, "DATE"), gamryLabel(lines, "TIME"), false);
    case DataFormat::ZPlot:
        return optionalSeconds(after(lines, "Date:"), after(lines, "Time:"), false);
    case DataFormat::VersaStudio: {
        // "DateAcquired=Thursday, July 19, 2018": the weekday goes.
        auto date = after(lines, "DateAcquired=");
        if (date) date = date->substr(std::min(date->size(), date->find(',') + 1));
        return optionalSeconds(date, after(lines, "TimeAcquired="), true);
    }
    case DataFormat::BioLogic: {
        // "Acquisition started on : 02/04/2018 10:02:46"
        auto stamp = after(lines, "Acquisition started on");
        if (!stamp) return std::nullopt;
        stamp = trim(stamp->substr(std::min(stamp->size(), stamp->find(':') + 1)));
        const auto blank = stamp->find(' ');
        if (blank == std::string_view::npos) return std::nullopt;
        return optionalSeconds(stamp->substr(0, blank), stamp->substr(blank + 1), false);
    }
    case DataFormat::CHInstruments: {
        // The first line: "Feb. 20, 2020   15:55:08".
        if (lines.empty()) return std::nullopt;
        const std::string_view line = trim(lines.front());
        const auto gap = line.find("  ");
        if (gap == std::string_view::npos) return std::nullopt;
        return optionalSeconds(line.substr(0, gap), line.substr(gap), true);
    }
    default:
        return std::nullopt;
    }
}

} // namespace ferinax
