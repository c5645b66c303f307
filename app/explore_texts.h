#pragma once
// The words of the desktop's Explore window, the lesson around the wire
// beside the main window, by their keys in the message table (messages.h):
// its two charts' titles, axis titles and keys, and what leaves it as a file
// (a chart's caption, a table as CSV). The numbers and the sentences that
// say what the charts show come with the records (explore_record.h); the
// page names its charts' parts with the same messages.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/say.h"

namespace app {

// One chart: the member of the explore record it draws, its title (also
// its tab's), its axes' titles with their units, and the start of its
// files' names (not words: a file keeps its name in every language).
struct ChartWords {
    std::string_view member;
    PlainKey title;
    PlainKey xTitle, yTitle;
    std::string_view file;
};
inline constexpr ChartWords kProfileChart{"profile", "chart.profile.title", "chart.profile.x-title",
                                          "chart.profile.y-title", "quelvane-near-and-far"};
inline constexpr ChartWords kMethodChart{"method", "chart.method.title", "chart.method.x-title",
                                         "chart.method.y-title", "quelvane-method"};
inline constexpr std::array<ChartWords, 2> kExploreCharts{kProfileChart, kMethodChart};

// The keys' names of the series and marks, as the page's charts name them.
struct ProfileKey {
    PlainKey numerical = "chart.profile.numerical";
    PlainKey exact = "chart.profile.exact";
    PlainKey line = "chart.profile.line";
    PlainKey pointCharge = "chart.profile.point-charge";
    PlainKey probed = "chart.profile.probed";
};
inline constexpr ProfileKey kProfileKey{};
struct MethodKey {
    PlainKey single = "chart.method.single";
    PlainKey dbl = "chart.method.double";
    PlainKey guide = "chart.method.guide";
    PlainKey programError = "chart.method.program-error";
};
inline constexpr MethodKey kMethodKey{};
// "The program's n, 300": the mark at the wire's own number of intervals.
std::string ProgramIntervalsKey(int intervals);

// What a screen reader calls a chart's key: "Key: Exact, Infinite line".
std::string ChartKeyName(const std::vector<std::string>& names);

// What a screen reader calls a chart's table: "Near and far, the numbers".
std::string ChartTableName(const ChartWords& chart);

// A chart's picture's caption: the wire, then the chart's sentence.
std::string ChartCaption(std::string_view wire, std::string_view sentence);

// The sentence beside the lines over the drawing area: what they show (the
// lines' record's description), then what their colours mean.
std::string LinesCaption(std::string_view description);

// Rows of texts, a header first, as CSV as spreadsheets read it in the
// user's language: where the decimal separator is a comma the fields are
// separated by semicolons; a field holding the separator, a quote or a line
// break is quoted; every line ends in CR LF.
std::string CsvText(const std::vector<std::vector<std::string>>& rows, std::string_view decimalSeparator);

// A file that could not be written, for the error box.
std::string NotSaved(std::string_view file);

} // namespace app
