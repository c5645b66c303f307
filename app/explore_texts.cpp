/*
 * Builds the Explore texts from keyed messages and turns table rows into CSV. The text functions
 * hand their parts to Say or JoinSentences and keep no state; CsvText works on the characters
 * itself, with the decimal separator deciding how fields are parted.
 */
#include "app/explore_texts.h"

#include "app/say.h"

namespace app {

std::string ProgramIntervalsKey(int intervals) {
    return Say("chart.method.program-intervals", "intervals"_is = intervals);
}

std::string ChartKeyName(const std::vector<std::string>& names) { return Say("chart.key-name", "names"_is = SeriesOf(names)); }

std::string ChartTableName(const ChartWords& chart) { return Say("chart.table-name", "title"_is = Say(chart.title)); }

std::string ChartCaption(std::string_view wire, std::string_view sentence) { return JoinSentences({wire, sentence}); }

std::string LinesCaption(std::string_view description) { return JoinSentences({description, Say("lines.key")}); }

std::string CsvText(const std::vector<std::vector<std::string>>& rows, std::string_view decimalSeparator) {
    const char separator = decimalSeparator == "," ? ';' : ',';
    // The field separator counts among the characters that force quotes, so with a decimal comma
    // the cell 5,198 stays bare while a;b is quoted.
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
                // A quote inside a quoted cell is doubled: a"b leaves as "a""b".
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

std::string NotSaved(std::string_view file) { return Say("file.not-saved", "file"_is = file); }

} // namespace app
