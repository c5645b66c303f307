/*
 * Writes JSON by joining strings. JsonString escapes raw text, while the object and array builders
 * copy values in unchanged, so callers must pass them as finished JSON.
 */
#include "app/json_text.h"

namespace app {

std::string JsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the < 0x20
        // test.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string JsonObject(const JsonMembers& members) {
    std::string out = "{";
    for (const auto& [name, json] : members) {
        // Size 1 means just the opening brace, so the first member gets no comma.
        if (out.size() > 1)
            out += ',';
        out += JsonString(name) + ':' + json;
    }
    return out + '}';
}

std::string JsonArray(const std::vector<std::string>& values) {
    std::string out = "[";
    for (const std::string& value : values) {
        if (out.size() > 1)
            out += ',';
        out += value;
    }
    return out + ']';
}

} // namespace app
