#pragma once
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

/// Joins the printed forms of its arguments: Concat("level ", 3, " at ", 1.5f).
template <class... Args>
std::string Concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

std::vector<std::string> SplitPath(std::string_view path, char separator = '/');
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);

}  // namespace vm
