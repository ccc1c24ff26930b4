/*
 * Writes the audio system's clips out as WAV files. ExportSounds makes the folder, then fetches
 * each named clip and hands its samples to WriteWav, stopping at the first failure. WriteWav puts
 * out a 44-byte header followed by the samples, building its numbers byte by byte so the file is
 * little-endian on any machine.
 */
#include "platform/audio/sound_export.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/text.h"

namespace vm {
namespace {

// Lowest byte first: 44100, which is 0xAC44, goes out as 44 AC 00 00.
void Put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff),
                       char((v >> 24) & 0xff)};
    out.write(b, 4);
}
void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(b, 2);
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const float* samples, size_t count, int sampleRate,
              std::string* error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = Concat("cannot write ", file.string());
        return false;
    }
    const auto dataBytes = static_cast<uint32_t>(count * 2);
    out.write("RIFF", 4);
    // The size of what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data
    // chunk header make 36, plus the samples.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(sampleRate));
    // Bytes per second; next come bytes per frame and bits per sample. One channel of 16 bits
    // makes 2 bytes a frame.
    Put32(out, static_cast<uint32_t>(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (size_t i = 0; i < count; ++i) {
        // Clamped before scaling, as a larger value would not fit 16 bits: 1.5 is written as 32767
        // and -1 as -32767.
        const float s = std::clamp(samples[i], -1.0f, 1.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
    }
    // Buffered bytes may fail to reach the disk as late as this, so the stream is tested again
    // after the flush.
    out.flush();
    if (!out) {
        if (error) *error = Concat("cannot write ", file.string());
        return false;
    }
    return true;
}

bool ExportSounds(Engine& engine, const std::filesystem::path& dir, std::string* error) {
    AudioSystem* audio = engine.GetSystem<AudioSystem>();
    if (!audio) {
        if (error) *error = "the audio module is not part of this build";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        if (error) *error = Concat("cannot create ", dir.string(), ": ", ec.message());
        return false;
    }
    for (const std::string& name : audio->ClipNames()) {
        std::string problem;
        auto clip = audio->GetClip(name, &problem);
        if (!clip) {
            if (error) *error = problem;
            return false;
        }
        const std::vector<float> samples = clip->Samples();
        if (!WriteWav(dir / (name + ".wav"), samples.data(), samples.size(), clip->sampleRate(),
                      error)) {
            return false;
        }
    }
    return true;
}

}  // namespace vm
