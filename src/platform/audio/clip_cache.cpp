#include "platform/audio/clip_cache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/core/text.h"

namespace vm {
namespace {

// Part of every key: bump it whenever the synthesiser renders any recipe differently.
constexpr std::string_view kRendererVersion = "synth-2";
constexpr std::array<char, 8> kMagic = {'V', 'M', 'C', 'L', 'I', 'P', '0', '2'};

constexpr uint64_t kFnvBasis = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t Fnv(const void* data, size_t size, uint64_t hash = kFnvBasis) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
    return hash;
}

// The samples' checksum: the same mixing eight bytes at a time, as a track's worth
// of samples is checked whenever it is read from the cache. The bytes may come in
// parts, each but the last a whole number of words.
uint64_t MixSamples(const unsigned char* raw, size_t bytes, uint64_t hash) {
    const size_t words = bytes / 8;
    for (size_t i = 0; i < words; ++i) {
        uint64_t word;
        std::memcpy(&word, raw + i * 8, 8);
        hash = (hash ^ word) * kFnvPrime;
    }
    return Fnv(raw + words * 8, bytes - words * 8, hash);
}

uint64_t SampleChecksum(const std::vector<int16_t>& pcm) {
    return MixSamples(reinterpret_cast<const unsigned char*>(pcm.data()),
                      pcm.size() * sizeof(int16_t), kFnvBasis);
}

// Checked in parts of this many bytes (whole words), so a long track is never held
// whole just to be checked before it is streamed.
constexpr size_t kCheckBlock = 64 * 1024;

struct Header {
    std::array<char, 8> magic = kMagic;
    uint64_t key = 0;
    uint64_t frames = 0;
    uint64_t checksum = 0;  // of the sample bytes
};
static_assert(sizeof(Header) == ClipCache::kHeaderBytes);

}  // namespace

uint64_t ClipCache::Key(std::string_view recipeText, int sampleRate) {
    uint64_t hash = Fnv(kRendererVersion.data(), kRendererVersion.size());
    hash = Fnv(&sampleRate, sizeof sampleRate, hash);
    return Fnv(recipeText.data(), recipeText.size(), hash);
}

std::filesystem::path ClipCache::FileOf(std::string_view clipName) const {
    return folder_ / Concat(clipName, ".pcm");
}

std::optional<std::vector<int16_t>> ClipCache::Load(std::string_view clipName, uint64_t key,
                                                    long long frames) const {
    if (!enabled() || frames < 0) return std::nullopt;
    std::ifstream in(FileOf(clipName), std::ios::binary);
    Header header;
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    if (header.magic != kMagic || header.key != key ||
        header.frames != static_cast<uint64_t>(frames)) {
        return std::nullopt;
    }
    std::vector<int16_t> pcm(static_cast<size_t>(frames));
    const auto bytes = static_cast<std::streamsize>(pcm.size() * sizeof(int16_t));
    if (!in.read(reinterpret_cast<char*>(pcm.data()), bytes)) return std::nullopt;
    if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;  // longer than said
    if (SampleChecksum(pcm) != header.checksum) return std::nullopt;
    return pcm;
}

std::optional<long long> ClipCache::Check(std::string_view clipName, uint64_t key,
                                          long long frames) const {
    if (!enabled() || frames < 0) return std::nullopt;
    std::ifstream in(FileOf(clipName), std::ios::binary);
    Header header;
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    if (header.magic != kMagic || header.key != key ||
        header.frames != static_cast<uint64_t>(frames)) {
        return std::nullopt;
    }
    std::vector<unsigned char> block(kCheckBlock);
    uint64_t hash = kFnvBasis;
    for (size_t left = static_cast<size_t>(frames) * sizeof(int16_t); left > 0;) {
        const size_t part = std::min(left, block.size());
        if (!in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(part)))
            return std::nullopt;
        hash = MixSamples(block.data(), part, hash);
        left -= part;
    }
    if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;  // longer than said
    if (hash != header.checksum) return std::nullopt;
    return kHeaderBytes;
}

bool ClipCache::Store(std::string_view clipName, uint64_t key, const std::vector<int16_t>& pcm,
                      std::string* error) const {
    if (!enabled()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path file = FileOf(clipName);
    // Written aside and moved into place, so a run that stops half-way leaves no
    // half file under the clip's name.
    std::filesystem::path partial = file;
    partial += ".part";
    Header header;
    header.key = key;
    header.frames = pcm.size();
    header.checksum = SampleChecksum(pcm);
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(pcm.data()),
                  static_cast<std::streamsize>(pcm.size() * sizeof(int16_t)));
        if (!out.flush()) {
            if (error) *error = Concat("cannot write ", partial.string());
            std::filesystem::remove(partial, ec);
            return false;
        }
    }
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        if (error) *error = Concat("cannot write ", file.string(), ": ", ec.message());
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace vm
