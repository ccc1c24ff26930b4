#pragma once
#include <string_view>

#include "platform/core/text.h"

namespace vm {

enum class LogLevel { Info, Warning, Error };

/// The two error channels: content problems (bad data) log and go on; programmer
/// errors assert. Lines reach stderr and the current engine's journal.
class Log {
  public:
    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    /// A content error: names the file, the place inside it and what was wrong.
    static void Content(std::string_view file, std::string_view where, std::string_view what);
    /// Lines below this level are not printed (they still reach the journal).
    static void SetPrintLevel(LogLevel level);
};

}  // namespace vm
