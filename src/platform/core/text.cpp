/*
 * Splits paths and tests prefixes and suffixes on string views, copying only the split parts.
 */
#include "platform/core/text.h"

namespace vm {

std::vector<std::string> SplitPath(std::string_view path, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = path.find(separator, start);
        const size_t stop = end == std::string_view::npos ? path.size() : end;
        // Empty parts are dropped, so "/a//b/" gives "a" and "b".
        if (stop > start) parts.emplace_back(path.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of the text, so a text shorter than the prefix compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace vm
