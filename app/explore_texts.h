#pragma once
// The words of the desktop's Explore window, the lesson around the wire
// beside the main window: its title, its controls' texts and names, its two
// charts' titles, axis titles and keys, and what leaves it as a file (a
// chart's caption, a table as CSV). The numbers and the sentences that say
// what the charts show come with the records (explore_record.h); the page
// names its charts' parts with the same words.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace app {

inline constexpr std::string_view kExploreTitle = "Quelvane: Explore";
// The last sentence of the drawing area's description in the window: the
// window's key for Explore (Ctrl+E opens it too).
inline constexpr std::string_view kExploreKeyHint = "F2 opens Explore.";

// Where the potential of the last probe shows, before there is one since
// the last Plot.
inline constexpr std::string_view kPotentialBeforeProbe = "Probe a point in the drawing area to see the potential there.";

inline constexpr std::string_view kLinesChoice = "Field lines and equipotentials";
// What the overlay's colours mean, said after the lines' own description.
inline constexpr std::string_view kLinesKey =
    "Over the drawing area: field lines in purple, equipotentials in green, labelled in volts.";

inline constexpr std::string_view kChartsName = "Charts";
inline constexpr std::string_view kSaveCsv = "Save CSV";
inline constexpr std::string_view kSavePng = "Save PNG";
inline constexpr std::string_view kSavePng2x = "Save PNG 2x";
// The kinds of file the save dialog offers, as it takes them.
inline constexpr std::string_view kCsvFiles = "CSV files (*.csv)";
inline constexpr std::string_view kPngFiles = "PNG pictures (*.png)";

// One chart: the member of the explore record it draws, its title (also
// its tab's), its axes' titles with their units, and the start of its
// files' names.
struct ChartWords {
    std::string_view member;
    std::string_view title;
    std::string_view xTitle, yTitle;
    std::string_view file;
};
inline constexpr ChartWords kProfileChart{"profile", "Near and far", "Distance d from the wire's line (m)", "E (N/C)",
                                          "quelvane-near-and-far"};
inline constexpr ChartWords kMethodChart{"method", "How good is the method here", "Simpson intervals n",
                                         "Relative error of E", "quelvane-method"};
inline constexpr std::array<ChartWords, 2> kExploreCharts{kProfileChart, kMethodChart};

// The keys' names of the series and marks, as the page's charts name them.
struct ProfileKey {
    std::string_view numerical = "Program (Simpson's rule)";
    std::string_view exact = "Exact";
    std::string_view line = "Infinite line";
    std::string_view pointCharge = "Point charge";
    std::string_view probed = "Probed point";
};
inline constexpr ProfileKey kProfileKey{};
struct MethodKey {
    std::string_view single = "Program's arithmetic (single-precision sums)";
    std::string_view dbl = "Double-precision sums";
    std::string_view guide = "n^-4";
    std::string_view programError = "The program's error";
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

// Rows of texts, a header first, as CSV as spreadsheets read it in the
// user's language: where the decimal separator is a comma the fields are
// separated by semicolons; a field holding the separator, a quote or a line
// break is quoted; every line ends in CR LF.
std::string CsvText(const std::vector<std::vector<std::string>>& rows, std::string_view decimalSeparator);

// A file that could not be written, for the error box.
std::string NotSaved(std::string_view file);

} // namespace app
