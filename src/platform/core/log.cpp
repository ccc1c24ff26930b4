/*
 * Sends each log line to stderr, subject to a print threshold, and to the current engine's journal
 * when there is an engine.
 */
#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/engine.h"

namespace vm {
namespace {
// Built on first use, so a static initialiser that logs early still finds the level set.
LogLevel& PrintLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::SetPrintLevel(LogLevel level) {
    PrintLevel() = level;
}

void Log::Write(LogLevel level, std::string_view message) {
    const std::string line = Concat(LevelName(level), ": ", message);
    if (level >= PrintLevel()) std::fprintf(stderr, "%s\n", line.c_str());
    if (Engine* engine = Engine::TryCurrent()) engine->journal().Note(engine->journal().logs, line);
}

// An empty `where` drops out with its separator, leaving "file: what".
void Log::Content(std::string_view file, std::string_view where, std::string_view what) {
    Warning(Concat(file, ": ", where.empty() ? "" : std::string(where) + ": ", what));
}

}  // namespace vm
