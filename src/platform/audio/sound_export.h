#pragma once
#include <filesystem>
#include <string>

namespace vm {

class Engine;

/// Writes every clip that has a recipe as "<dir>/<clip name>.wav" (16-bit mono PCM),
/// creating `dir` if needed. False with `error` set at the first clip or file that
/// fails; files already written stay.
bool ExportSounds(Engine& engine, const std::filesystem::path& dir, std::string* error);

/// Writes one clip's samples as a 16-bit mono WAV file.
bool WriteWav(const std::filesystem::path& file, const float* samples, size_t count, int sampleRate,
              std::string* error);

}  // namespace vm
