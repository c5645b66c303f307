#include "app/explore_texts.h"

#include "app/describe.h"

namespace app {

std::string ProgramIntervalsKey(int intervals) { return "The program's n, " + std::to_string(intervals); }

std::string ChartKeyName(const std::vector<std::string>& names) {
    std::string text = "Key:";
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? " " : ", ") + names[i];
    return text;
}

std::string ChartTableName(const ChartWords& chart) { return std::string(chart.title) + ", the numbers"; }

std::string ChartCaption(std::string_view wire, std::string_view sentence) { return Sentences({wire, sentence}); }

std::string CsvText(const std::vector<std::vector<std::string>>& rows, std::string_view decimalSeparator) {
    const char separator = decimalSeparator == "," ? ';' : ',';
    const std::string needsQuotes{'"', '\r', '\n', separator};
    std::string text;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += separator;
            const std::string& cell = row[i];
            if (cell.find_first_of(needsQuotes) == std::string::npos) {
                text += cell;
                continue;
            }
            text += '"';
            for (const char c : cell) {
                if (c == '"')
                    text += '"';
                text += c;
            }
            text += '"';
        }
        text += "\r\n";
    }
    return text;
}

std::string NotSaved(std::string_view file) { return "The file " + std::string(file) + " could not be written."; }

} // namespace app
