#pragma once
#include <optional>
#include <string>

#include "app/app_options.h"

namespace vm::app {

/// Reads the command line; on a mistake returns nullopt and sets `error`.
std::optional<AppOptions> ParseCommandLine(int argc, const char* const* argv, std::string& error);

/// The text `--help` prints.
std::string UsageText();

}  // namespace vm::app
