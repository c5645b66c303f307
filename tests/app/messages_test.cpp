// The message table and its formatter: the table well formed, placeholders
// filled in one pass, plurals picked by the language's rule, calls that do
// not fit their message refused, sentences joined and items listed by the
// table's own messages, and a catalogue of another language in the
// English's place.
#include "app/say.h"

#include <array>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;
using app::Fill;
using app::operator""_is;
using app::words::FillName;

// Accepts parts of lower-case letters, digits and hyphens, parted by single dots, with at least
// one dot: "file.saved" passes, while "saved", ".saved", "file." and "file..saved" fail. An empty
// key never enters the loop and fails for want of a dot.
bool IsKey(std::string_view key) {
    bool dotted = false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        if (c == '.') {
            // Each of these dots would leave an empty part. Testing i == 0 first also keeps key[i
            // - 1] from reading before the start.
            if (i == 0 || i + 1 == key.size() || key[i - 1] == '.')
                return false;
            dotted = true;
        } else if (!std::islower(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) &&
                   c != '-') {
            return false;
        }
    }
    return dotted;
}

// Only the first list.size entries of the names count as found. A set drops order and repeats, so
// two forms of a message compare equal even when they place the same names differently.
std::set<std::string_view> NamesOf(std::string_view text) {
    const app::words::PlaceholderList list = app::words::PlaceholdersOf(text);
    return {list.names.begin(), list.names.begin() + static_cast<std::ptrdiff_t>(list.size)};
}

TEST(MessageTable, IsWellFormed) {
    // Lives across the whole loop, so that a key met a second time fails its insert.
    std::set<std::string_view> keys;
    for (const app::Message& m : app::kMessages) {
        SCOPED_TRACE(std::string(m.key));
        EXPECT_TRUE(IsKey(m.key)) << "a dotted key of lower-case words";
        EXPECT_TRUE(keys.insert(m.key).second) << "a key of its own";
        EXPECT_FALSE(m.text.empty());
        EXPECT_TRUE(app::words::PlaceholdersOf(m.text).wellFormed);
        EXPECT_TRUE(app::words::PlaceholdersOf(m.plural).wellFormed);
        // Both are empty or both are filled; a plural without a count could never be picked, and a
        // count without a plural would have nothing to pick.
        EXPECT_EQ(m.plural.empty(), m.count.empty()) << "a plural comes with the placeholder that picks it";
        if (!m.plural.empty()) {
            EXPECT_EQ(NamesOf(m.text), NamesOf(m.plural)) << "the singular and the plural fill the same placeholders";
            EXPECT_TRUE(app::words::IsPlaceholderName(m.count));
        }
        EXPECT_FALSE(m.comment.empty());
        // The count is added by hand because it may pick the form without standing in the text, as
        // in preset.ignored; its comment must explain it all the same.
        std::set<std::string_view> named = NamesOf(m.text);
        if (!m.count.empty())
            named.insert(m.count);
        for (const std::string_view name : named) {
            // Parentheses matter here: they ask for one '{', where braces would make a string of
            // two characters, the first of them with value 1.
            std::string braced(1, '{');
            braced.append(name).push_back('}');
            EXPECT_NE(m.comment.find(braced), std::string_view::npos) << "the comment says what " << braced << " stands for";
        }
    }
}

// What a call fills is held against its message when the program is
// compiled; these are the checks that stop the build.
constexpr const app::Message& Entry(std::string_view key) { return app::kMessages[*app::words::IndexOfKey(key)]; }
// The flag marks a fill given as a number. kRows and kRowsText differ in nothing else, so the
// first two assertions below turn on the flag alone.
constexpr FillName kRows{"rows", true};
constexpr FillName kRowsText{"rows", false};
constexpr FillName kFile{"file", false};
constexpr FillName kOther{"other", false};
static_assert(app::words::FillsMatch(Entry("readings.copied"), std::array{kRows}));
static_assert(!app::words::FillsMatch(Entry("readings.copied"), std::array{kRowsText}), "a count given as a text");
static_assert(!app::words::FillsMatch(Entry("readings.copied"), std::span<const FillName>()), "a placeholder unfilled");
static_assert(app::words::FillsMatch(Entry("file.saved"), std::array{kFile}));
static_assert(!app::words::FillsMatch(Entry("file.saved"), std::array{kFile, kOther}), "a name the message lacks");
static_assert(!app::words::FillsMatch(Entry("file.saved"), std::array{kFile, kFile}), "a name filled twice");
static_assert(app::words::FillsMatch(Entry("preset.ignored"), std::array{FillName{"names"}, FillName{"count", true}}),
              "a count that picks the form without being written");
// An unknown key gives an empty result. Entry dereferences that result unchecked, so it can be
// used only with keys that are in the table.
static_assert(!app::words::IndexOfKey("no.such-key"));

TEST(Say, FillsTheNamedPlaceholdersInOnePass) {
    EXPECT_EQ(app::Say("file.saved", "file"_is = "quelvane-6m-3.png"), "Saved quelvane-6m-3.png to the browser's downloads.");
    // A placeholder twice, a value with braces (never read as placeholders),
    // a NUL kept.
    EXPECT_EQ(app::Say("note.length-drawn", "length"_is = "4"), "Length -4 is drawn as 4 m: the program takes the magnitude.");
    // The value holds its own placeholder's name, so a second pass would fill it again. The s
    // suffix keeps the bytes after the NUL, which a plain literal would lose when turned into a
    // string.
    EXPECT_EQ(app::Say("error.not-a-number", "text"_is = "{text}\0x"s), "'{text}\0x' is not a valid floating point value."s);
    // The fills come in the opposite order to their places in the sentence, so they must be
    // matched by name and not by position.
    EXPECT_EQ(app::Say("probe.unplotted-length", "typedLength"_is = "12", "length"_is = "6"),
              "Probes use the 6 m wire of the last Plot; press Plot for 12 m.");
}

// Only 1 takes the singular; 0 goes with the plural. The million shows that the digits are written
// without grouping.
TEST(Say, PicksThePluralFormByTheCount) {
    const struct {
        std::uint64_t rows;
        const char* said;
    } cases[] = {
        {0, "Copied 0 rows: paste them into a spreadsheet."},
        {1, "Copied 1 row: paste it into a spreadsheet."},
        {2, "Copied 2 rows: paste them into a spreadsheet."},
        {1000000, "Copied 1000000 rows: paste them into a spreadsheet."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::Say("readings.copied", "rows"_is = c.rows), c.said);
        // The run-time fill carries the count twice: the text is what gets written, the number is
        // what picks the form.
        EXPECT_EQ(app::SayAtRunTime("readings.copied", {Fill{"rows", std::to_string(c.rows), c.rows}}), c.said);
    }
    // The 2 picks the "were" form and appears nowhere in the sentence.
    EXPECT_EQ(app::Say("preset.ignored", "names"_is = "'a' and 'b'", "count"_is = 2),
              "The link's 'a' and 'b' were ignored: a link presets only length and density, as in "
              "?length=6&density=3.");
}

TEST(Say, AtRunTimeRefusesACallThatDoesNotFitItsMessage) {
    // In order: an unknown key, a missing fill, a fill too many, a count given only as text, and a
    // fill for a message that takes none. The empty braces at the end of a fill mean it has no
    // number.
    const struct {
        const char* key;
        std::vector<Fill> fills;
    } refused[] = {
        {"no.such-key", {}},
        {"file.saved", {}},
        {"file.saved", {{"file", "a", {}}, {"other", "b", {}}}},
        {"readings.copied", {{"rows", "3", {}}}},
        {"caption.no-wire", {{"file", "a", {}}}},
    };
    for (const auto& c : refused)
        EXPECT_EQ(app::SayAtRunTime(c.key, c.fills), std::nullopt) << c.key;
    // The key of the last refused case works once the fill is gone, so it was the fill that was
    // refused.
    EXPECT_EQ(app::SayAtRunTime("caption.no-wire", {}), "No wire plotted.");
}

TEST(Say, JoinsSentencesAndListsItemsByTheTablesMessages) {
    // An empty sentence is skipped along with its space, so callers can pass optional parts
    // without testing them.
    EXPECT_EQ(app::JoinSentences({"One.", "", "Two.", "Three."}), "One. Two. Three.");
    EXPECT_EQ(app::JoinSentences({"", ""}), "");
    EXPECT_EQ(app::JoinSentences({"Alone"}), "Alone") << "no period added";
    EXPECT_EQ(app::ListOf({}), "");
    EXPECT_EQ(app::ListOf({"a"}), "a");
    EXPECT_EQ(app::ListOf({"a", "b"}), "a and b");
    // Only the last two items are joined by "and"; SeriesOf below keeps the comma throughout.
    EXPECT_EQ(app::ListOf({"a", "b", "c", "d"}), "a, b, c and d");
    EXPECT_EQ(app::SeriesOf({"a", "b", "c"}), "a, b, c");
}

// A language of three forms (one, few, many), as a PO file would give it:
// its texts where translated, English elsewhere.
TEST(Catalogue, AnotherLanguageReplacesTheEnglishForTheProcess) {
    // The header text, the number of forms and the function state one rule and have to agree. The
    // function gives form 0 for 1, form 1 for 0 and 2 to 4, and form 2 from 5 up.
    auto threeForms = std::make_shared<app::Catalogue>("nplurals=3; plural=(n==1 ? 0 : n<5 ? 1 : 2);", 3,
                                                        [](std::uint64_t n) { return n == 1 ? 0u : n < 5 ? 1u : 2u; });
    // The texts stand in the order of the rule's indexes, so 3 gives index 1 and "few 3".
    EXPECT_TRUE(threeForms->Translate("readings.copied", {"one {rows}", "few {rows}", "many {rows}"}));
    EXPECT_TRUE(threeForms->Translate("sentences.join", {"{first}{next}"}));
    // The placeholders are swapped on purpose: a translation may reorder them, and "a", "b" then
    // lists as "b & a".
    EXPECT_TRUE(threeForms->Translate("list.two", {"{last} & {first}"}));
    // Refused: no such key, too few forms, a placeholder of its own, one missing.
    EXPECT_FALSE(threeForms->Translate("no.such-key", {"x"}));
    EXPECT_FALSE(threeForms->Translate("readings.copied", {"one", "many"}));
    EXPECT_FALSE(threeForms->Translate("file.saved", {"{file} {size}"}));
    EXPECT_FALSE(threeForms->Translate("file.saved", {"saved"}));
    // A form may leave the count unsaid.
    EXPECT_TRUE(threeForms->Translate("readings.clear-question", {"clear it?", "clear {rows}?", "clear all {rows}?"}));

    // This holds for the whole process, so English has to be put back at the end, or later tests
    // in the same run would read these texts. The checks between are EXPECTs, which let the test
    // go on to that line after a failure.
    app::SetCatalogue(threeForms);
    EXPECT_EQ(app::Say("readings.copied", "rows"_is = 1), "one 1");
    EXPECT_EQ(app::Say("readings.copied", "rows"_is = 3), "few 3");
    EXPECT_EQ(app::Say("readings.copied", "rows"_is = 7), "many 7");
    EXPECT_EQ(app::Say("readings.clear-question", "rows"_is = 1), "clear it?");
    EXPECT_EQ(app::JoinSentences({"A.", "B."}), "A.B.");
    EXPECT_EQ(app::ListOf({"a", "b"}), "b & a");
    EXPECT_EQ(app::Say("caption.no-wire"), "No wire plotted.") << "not translated: English";
    app::SetCatalogue(app::Catalogue::English());
    EXPECT_EQ(app::Say("readings.copied", "rows"_is = 3), "Copied 3 rows: paste them into a spreadsheet.");
}

} // namespace
