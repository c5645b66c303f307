#pragma once
// JSON texts for what leaves the program as text: the page's records from
// the WebAssembly module, the window's layout for other programs.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

// A JSON string literal: the text's UTF-8 bytes as they are, quotes,
// backslashes and control characters (a NUL typed into a box among them)
// escaped.
std::string JsonString(std::string_view text);

// A JSON object's members in order: each name with its value as JSON.
using JsonMembers = std::vector<std::pair<std::string, std::string>>;
std::string JsonObject(const JsonMembers& members);

// A JSON array of values, each already JSON.
std::string JsonArray(const std::vector<std::string>& values);

} // namespace app
