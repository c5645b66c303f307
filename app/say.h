#pragma once
// Saying a message of the table (messages.h) in the current language: its
// text from the current catalogue, the plural form its count picks, its named
// placeholders filled.
//
//   Say("probe.unplotted-length", "length"_is = plotted, "typed"_is = typed)
//   Say("readings.copied", "rows"_is = rows.size())   // a count: picks the form
//
// The key and the names are checked when the program is compiled: a key not
// in the table, a placeholder of the message left unfilled, a name filled
// that the message does not have, or a message with a plural whose count is
// given as a text, each stops the build. A value is a text, already
// formatted (numbers by the formatting function of their kind: readouts,
// shortest, significant digits), or a count, written in plain digits.
//
// The English catalogue is the table itself. A catalogue read from a PO file
// (msgctxt the key, msgid the English, msgid_plural, msgstr[n], its
// Plural-Forms) replaces it for the whole process with SetCatalogue: the
// desktop picks its language at start, and each of the page's workers has a
// module of its own.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/messages.h"

namespace app {

namespace words {

// A call to this in a compile-time check stops the build there: the name
// says why.
inline void UnknownMessageKey() {}
inline void PlaceholdersDoNotMatchTheMessage() {}
inline void MessageHasPlaceholders() {}

template <std::size_t N>
consteval std::size_t IndexOfLiteral(const char (&key)[N]) {
    const std::optional<std::size_t> index = IndexOfKey(std::string_view(key, N - 1));
    if (!index)
        UnknownMessageKey();
    return index.value_or(0);
}

} // namespace words

// A message of the table, by its key; checked when compiled.
class MessageKey {
public:
    template <std::size_t N>
    consteval MessageKey(const char (&key)[N]) : index_(words::IndexOfLiteral(key)) {}

    // The key of a name known only at run time; none where the table has
    // no such key.
    static std::optional<MessageKey> Find(std::string_view key);

    constexpr const Message& Entry() const { return kMessages[index_]; }
    constexpr std::size_t Index() const { return index_; }
    constexpr bool operator==(const MessageKey&) const = default;

private:
    constexpr explicit MessageKey(std::size_t index) : index_(index) {}
    std::size_t index_;
};

// The key of a message without placeholders (a title, a button's text),
// which a table of the program's words can hold and Say says alone.
class PlainKey {
public:
    template <std::size_t N>
    consteval PlainKey(const char (&key)[N]) : key_(key) {
        if (!words::Placeholders(key_.Entry()).empty())
            words::MessageHasPlaceholders();
    }
    constexpr MessageKey Key() const { return key_; }
    constexpr bool operator==(const PlainKey&) const = default;

private:
    MessageKey key_;
};

// A placeholder's value as Say takes it at run time: a text, or a count
// (written in digits) that also picks the plural form.
struct Fill {
    std::string_view name;
    std::string text;
    std::optional<std::uint64_t> count;
};

namespace words {

// A placeholder's name as a template argument, so that the names filled at
// a call are known when it is compiled.
template <std::size_t N>
struct PlaceholderName {
    char chars[N]{};
    consteval PlaceholderName(const char (&name)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            chars[i] = name[i];
    }
    constexpr std::string_view View() const { return {chars, N - 1}; }
};

template <PlaceholderName Name>
struct Filled {
    static constexpr FillName kFill{Name.View(), false};
    std::string text;
    Fill ToFill() && { return {kFill.name, std::move(text), std::nullopt}; }
};

template <PlaceholderName Name>
struct Counted {
    static constexpr FillName kFill{Name.View(), true};
    std::uint64_t count;
    Fill ToFill() && { return {kFill.name, std::to_string(count), count}; }
};

// Counts are whole numbers of things; a character or a truth value is not one.
template <typename T>
concept CountType = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

template <PlaceholderName Name>
struct Placeholder {
    Filled<Name> operator=(std::string_view text) const { return {std::string(text)}; }
    template <CountType T>
    Counted<Name> operator=(T count) const {
        if constexpr (std::is_signed_v<T>) {
            if (count < 0)
                throw std::invalid_argument("a count below zero");
        }
        return {static_cast<std::uint64_t>(count)};
    }
};

// A message's key with the names a call fills, checked together.
template <typename... Fills>
class CheckedKey {
public:
    template <std::size_t N>
    consteval CheckedKey(const char (&key)[N]) : key_(key) {
        const FillName names[] = {Fills::kFill..., {}};
        if (!FillsMatch(key_.Entry(), std::span(names, sizeof...(Fills))))
            PlaceholdersDoNotMatchTheMessage();
    }
    constexpr CheckedKey(PlainKey key)
        requires(sizeof...(Fills) == 0)
        : key_(key.Key()) {}
    constexpr MessageKey Key() const { return key_; }

private:
    MessageKey key_;
};

std::string SayFilled(MessageKey key, std::span<Fill> fills);

} // namespace words

// "name"_is = value: a placeholder filled at a call of Say.
template <words::PlaceholderName Name>
constexpr words::Placeholder<Name> operator""_is() {
    return {};
}

// The message of `key` in the current language, its placeholders filled.
template <typename... Fills>
std::string Say(std::type_identity_t<words::CheckedKey<Fills...>> key, Fills... fills) {
    Fill filled[] = {std::move(fills).ToFill()..., Fill{}};
    return words::SayFilled(key.Key(), std::span(filled, sizeof...(Fills)));
}

// The same for a key and names known only at run time (a tool that writes
// examples, the tests): none where the key is not in the table or `fills`
// do not fill exactly its placeholders.
std::optional<std::string> SayAtRunTime(std::string_view key, std::vector<Fill> fills);

// Sentences one after the other as the language joins them (the message
// "sentences.join"), the empty ones left out. Each sentence carries its own
// final punctuation.
std::string JoinSentences(std::initializer_list<std::string_view> sentences);
std::string JoinSentences(const std::vector<std::string>& sentences);

// Items as a list the language reads ("a, b and c": "list.two" for the last
// two, "list.more" before them); empty for none.
std::string ListOf(const std::vector<std::string>& items);
// The same without a conjunction ("a, b, c": "list.series").
std::string SeriesOf(const std::vector<std::string>& items);

// The texts of a language: each message's forms, the plural rule that picks
// among them. Messages not translated are said in English, by English's rule.
class Catalogue {
public:
    // Which form a count takes, from 0: a PO file's Plural-Forms "plural".
    using PluralRule = std::function<std::size_t(std::uint64_t count)>;

    // English, the table's own texts: n == 1 ? 0 : 1.
    static std::shared_ptr<const Catalogue> English();

    // A language of `forms` plural forms (a PO file's "nplurals=...;
    // plural=...;" as `pluralForms`), nothing translated yet.
    Catalogue(std::string pluralForms, std::size_t forms, PluralRule rule);

    // The translation of one message: one text for a message without a
    // plural, else one for each plural form. Refused (false, nothing
    // changed) for a key not in the table, a count of forms that does not
    // fit, or a text whose placeholders are not the English's.
    bool Translate(std::string_view key, std::vector<std::string> forms);

    // The text of `key` for `count` (none: a message without a plural).
    std::string_view Text(MessageKey key, std::optional<std::uint64_t> count) const;

    const std::string& PluralForms() const { return pluralForms_; }

private:
    std::string pluralForms_;
    std::size_t forms_;
    PluralRule rule_;
    std::vector<std::vector<std::string>> translated_;  // by message; empty where not translated
};

// The catalogue Say reads: English until replaced. Replaced only at start,
// before any other thread of the program says anything.
void SetCatalogue(std::shared_ptr<const Catalogue> catalogue);
const Catalogue& CurrentCatalogue();

} // namespace app
