/*
 * Turns a message key and its fills into finished text in the current language. A call of Say or
 * SayAtRunTime ends in SayFilled, which finds the count that picks the plural form, asks the
 * current catalogue for the text and has FilledIn put the values in. Catalogues share the message
 * table's indices, and a message without a translation falls back to the table's English. The
 * current catalogue is one pointer for the whole process, replaced without a lock, so SetCatalogue
 * has to run before other threads say anything.
 */
#include "app/say.h"

#include <utility>

namespace app {

namespace {

// Zero takes the plural form too: 1 gives form 0, while 0 and 2 give form 1.
std::size_t EnglishPlural(std::uint64_t count) { return count == 1 ? 0 : 1; }

// Returned by reference so that SetCatalogue can replace the pointer in place; English is put
// there at the first use.
std::shared_ptr<const Catalogue>& Current() {
    static std::shared_ptr<const Catalogue> current = Catalogue::English();
    return current;
}

// `text` with each of its placeholders replaced by the text of the fill of
// that name, in one pass: a value is never read for placeholders of its own.
std::string FilledIn(std::string_view text, std::span<const Fill> fills) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t end = text[i] == '{' ? text.find('}', i + 1) : std::string_view::npos;
        const Fill* fill = nullptr;
        if (end != std::string_view::npos)
            for (const Fill& candidate : fills)
                if (candidate.name == text.substr(i + 1, end - i - 1))
                    fill = &candidate;
        // A brace that is unclosed or names no fill is copied as one character and the scan goes
        // on right behind it, so a placeholder later in the text is still found.
        if (fill == nullptr) {
            out += text[i];
            continue;
        }
        out += fill->text;
        i = end;
    }
    return out;
}

// Whether a translated text has the English's placeholders: none of its own,
// and each of the English's but the count's (a form may leave the number
// unsaid, as "one row" does).
bool SamePlaceholders(const Message& message, std::string_view text) {
    const words::PlaceholderList english = words::Placeholders(message), own = words::PlaceholdersOf(text);
    if (!own.wellFormed)
        return false;
    for (std::size_t i = 0; i < own.size; ++i)
        if (!english.Has(own.names[i]))
            return false;
    for (std::size_t i = 0; i < english.size; ++i)
        if (!own.Has(english.names[i]) && english.names[i] != message.count)
            return false;
    return true;
}

} // namespace

std::optional<MessageKey> MessageKey::Find(std::string_view key) {
    const std::optional<std::size_t> index = words::IndexOfKey(key);
    return index ? std::optional(MessageKey(*index)) : std::nullopt;
}

namespace words {

std::string SayFilled(MessageKey key, std::span<Fill> fills) {
    std::optional<std::uint64_t> count;
    // The count is passed on only for a message with a plural, and only from the fill that message
    // names as its count; other numbers are plain text here.
    for (const Fill& fill : fills)
        if (!key.Entry().plural.empty() && fill.name == key.Entry().count)
            count = fill.count;
    return FilledIn(CurrentCatalogue().Text(key, count), fills);
}

} // namespace words

std::optional<std::string> SayAtRunTime(std::string_view key, std::vector<Fill> fills) {
    const std::optional<MessageKey> found = MessageKey::Find(key);
    if (!found)
        return std::nullopt;
    std::vector<words::FillName> names;
    for (const Fill& fill : fills)
        names.push_back({fill.name, fill.count.has_value()});
    // Checks at run time what CheckedKey checks when compiled, including whether each value is a
    // count or a text.
    if (!words::FillsMatch(found->Entry(), names))
        return std::nullopt;
    return words::SayFilled(*found, fills);
}

namespace {

template <typename Sentences>
std::string Joined(const Sentences& sentences) {
    std::string text;
    for (const std::string_view sentence : sentences) {
        if (sentence.empty())
            continue;
        text = text.empty() ? std::string(sentence) : Say("sentences.join", "first"_is = text, "next"_is = sentence);
    }
    return text;
}

} // namespace

std::string JoinSentences(std::initializer_list<std::string_view> sentences) { return Joined(sentences); }

std::string JoinSentences(const std::vector<std::string>& sentences) { return Joined(sentences); }

std::string ListOf(const std::vector<std::string>& items) {
    if (items.empty())
        return "";
    std::string text = items.back();
    // Built from the back: for a, b, c the text starts as "c", i = 1 joins the last two with
    // "list.two", then i = 0 puts "a" before them with "list.more". A single item is returned as
    // it is.
    for (std::size_t i = items.size() - 1; i-- > 0;)
        text = i + 2 == items.size() ? Say("list.two", "first"_is = items[i], "last"_is = text)
                                     : Say("list.more", "first"_is = items[i], "rest"_is = text);
    return text;
}

std::string SeriesOf(const std::vector<std::string>& items) {
    if (items.empty())
        return "";
    std::string text = items.back();
    for (std::size_t i = items.size() - 1; i-- > 0;)
        text = Say("list.series", "first"_is = items[i], "rest"_is = text);
    return text;
}

std::shared_ptr<const Catalogue> Catalogue::English() {
    static const std::shared_ptr<const Catalogue> english =
        std::make_shared<const Catalogue>("nplurals=2; plural=(n != 1);", 2, EnglishPlural);
    return english;
}

Catalogue::Catalogue(std::string pluralForms, std::size_t forms, PluralRule rule)
    : pluralForms_(std::move(pluralForms)), forms_(forms), rule_(std::move(rule)), translated_(kMessages.size()) {}

bool Catalogue::Translate(std::string_view key, std::vector<std::string> forms) {
    const std::optional<MessageKey> found = MessageKey::Find(key);
    if (!found || forms.size() != (found->Entry().plural.empty() ? 1 : forms_))
        return false;
    // Every form is checked before any is stored, so a refusal keeps an earlier translation whole.
    for (const std::string& form : forms)
        if (!SamePlaceholders(found->Entry(), form))
            return false;
    translated_[found->Index()] = std::move(forms);
    return true;
}

// A translated text is a view into this catalogue's own strings, valid until that message is
// translated again or the catalogue is destroyed.
std::string_view Catalogue::Text(MessageKey key, std::optional<std::uint64_t> count) const {
    const Message& message = key.Entry();
    const std::vector<std::string>& forms = translated_[key.Index()];
    // English's rule applies here, not rule_, whose form numbers need not fit the table's two
    // texts.
    if (forms.empty())
        return message.plural.empty() || EnglishPlural(count.value_or(0)) == 0 ? message.text : message.plural;
    if (forms.size() == 1)
        return forms.front();
    const std::size_t form = rule_(count.value_or(0));
    // A rule that answers past the end, such as 3 with three forms, gets the last form.
    return form < forms.size() ? forms[form] : forms.back();
}

void SetCatalogue(std::shared_ptr<const Catalogue> catalogue) {
    // A null pointer is ignored, which lets CurrentCatalogue dereference without a check.
    if (catalogue)
        Current() = std::move(catalogue);
}

const Catalogue& CurrentCatalogue() { return *Current(); }

} // namespace app
