// The application title and the decimal separator the window takes from
// its surroundings.

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ui/decimal_separator.h"
#include "ui/error_box.h"

namespace {

// Checks two helpers against tables of cases: the title made from a program path, and the decimal
// separator taken from the locale variables. The title depends on its argument alone, so its test
// needs no preparation. The separator depends on the process environment, so its fixture saves the
// three variables before each case and puts them back after it, which keeps the cases independent
// of each other and of the machine.
struct TitleCase {
    const char* name;
    const char* path;
    const char* title;
};

class GuiApplicationTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(GuiApplicationTitle, IsTheFileNameUpToItsFirstPeriodWithTheRestInLowerCase) {
    EXPECT_EQ(ui::ApplicationTitle(QString::fromUtf8(GetParam().path)).toStdString(), GetParam().title);
}

// For "/home/a.b/QuelVane.bin.old" the folder goes first, leaving "QuelVane.bin.old"; the cut at
// the first period gives "QuelVane", and lowering all but the first character gives "Quelvane". A
// name that starts with a period leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Paths, GuiApplicationTitle,
    ::testing::Values(TitleCase{"LowerCaseStays", "/usr/bin/quelvane", "quelvane"},
                      TitleCase{"ExtensionCutRestLowered", "/opt/SAMPLE.EXE", "Sample"},
                      TitleCase{"FolderPeriodsIgnored", "/home/a.b/QuelVane.bin.old", "Quelvane"},
                      TitleCase{"NonAsciiLowered", "relative/ÉCOLE", "École"},
                      TitleCase{"FirstCharacterUnchanged", "/x/éCOLE", "école"},
                      TitleCase{"LeadingPeriod", "/x/.hidden", ""},
                      TitleCase{"NoPath", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty `all`, `numeric` or `lang` means that variable is not set for the case.
struct LocaleCase {
    const char* name;
    const char* all;
    const char* numeric;
    const char* lang;
    const char* separator;
};

class GuiDecimalSeparator : public ::testing::TestWithParam<LocaleCase> {
protected:
    void SetUp() override {
        for (const char* name : kVariables)
            if (const char* value = std::getenv(name))
                saved_.emplace_back(name, value);
    }
    void TearDown() override {
        // Unsets all three first, because a variable that was absent before the case has no entry
        // in `saved_` and would otherwise stay set.
        for (const char* name : kVariables)
            unsetenv(name);
        for (const auto& [name, value] : saved_)
            setenv(name, value.c_str(), 1);
    }

    static void Set(const char* name, const char* value) {
        if (*value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    // Must name each variable the test sets, or its value would leak into later tests.
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

private:
    std::vector<std::pair<const char*, std::string>> saved_;
};

TEST_P(GuiDecimalSeparator, ComesFromTheNumericLocaleOfTheEnvironment) {
    // Each case decides all three, so nothing from the machine's own locale shows through.
    Set("LC_ALL", GetParam().all);
    Set("LC_NUMERIC", GetParam().numeric);
    Set("LANG", GetParam().lang);
    EXPECT_EQ(ui::SystemDecimalSeparator(), GetParam().separator);
}

// LC_ALL wins over LC_NUMERIC, and that over LANG. An unknown locale gives the period, and the
// Arabic separator is one character but two bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Environments, GuiDecimalSeparator,
    ::testing::Values(LocaleCase{"NothingSet", "", "", "", "."},
                      LocaleCase{"CBeatsLang", "C", "", "de_DE.UTF-8", "."},
                      LocaleCase{"Posix", "POSIX", "", "", "."},
                      LocaleCase{"Unknown", "unknown-locale", "", "", "."},
                      LocaleCase{"GermanAll", "de_DE.UTF-8", "", "", ","},
                      LocaleCase{"NumericBeatsLang", "", "fr_FR.UTF-8", "en_US.UTF-8", ","},
                      LocaleCase{"NumericPointBeatsLang", "", "en_GB.UTF-8", "de_DE.UTF-8", "."},
                      LocaleCase{"RussianLang", "", "", "ru_RU.UTF-8", ","},
                      LocaleCase{"SwissGermanLang", "", "", "de_CH.UTF-8", "."},
                      LocaleCase{"ArabicSeparatorIsOneCharacter", "", "", "ar_EG.UTF-8", "\u066B"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
