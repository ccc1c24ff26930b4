#pragma once
#include <string>
#include <string_view>

/// Every line of text a player reads, in English and Russian, by key, from one
/// table in the assets (Settings/Texts.json: "texts" → key → "en"/"ru"; the help
/// screens' pairs of lines live beside them under "help").
class TextTable {
  public:
    static constexpr std::string_view kFile = "Settings/Texts";

    /// "ru" on a Russian device, "en" on any other.
    static std::string_view Language();
    /// The line of `key` in the device's language.
    static std::string Line(std::string_view key);
    /// The line of `key` in `language` from `file`. A missing line is a content
    /// error naming the file and its place; the English line stands in for a
    /// missing translation, the key itself for a missing entry.
    static std::string Line(std::string_view key, std::string_view language,
                            std::string_view file = kFile);
};
