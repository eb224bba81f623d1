/*
 * Turns 16-bit PCM WAV files into clips of mono float samples, and clips back into such files.
 * loadWav reads the whole file into memory, walks its chunks to find the format and the sample
 * data, checks both, then averages the channels of each frame into one sample. saveWav builds a
 * complete file in memory and writes it in one go. Both use the same scale of 32768 steps per
 * unit, and both log a failure with the path.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace sc {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Assembles a little-endian value byte by byte, so neither alignment nor the machine's byte order
// matters. There is no range check: the caller must know that four bytes exist at `at`.
std::uint32_t readU32(const std::vector<char>& b, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        // A plain char may be signed, so byte 0xFF would widen to 0xFFFFFFFF and flood the higher
        // bytes; going through unsigned char keeps it 255.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
    };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}
std::uint16_t readU16(const std::vector<char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}
// Checks the range itself, so a tag too near the end of the file simply does not match.
bool hasTag(const std::vector<char>& b, std::size_t at, const char* tag) {
    return at + 4 <= b.size() && std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void putU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// The fields of the "fmt " chunk that loadWav needs. The zeros stand until that chunk is found, so
// a file without one is rejected by the format check.
struct WavFormat {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// Returns the null pointer in loadWav's own type, so each check there can log and leave in one
// statement.
std::shared_ptr<AudioClip> fail(const std::string& path, const char* why) {
    log::error("cannot read sound file " + path + ": " + why);
    return nullptr;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : AudioClip(std::move(name), std::make_shared<const std::vector<float>>(std::move(samples)), sampleRate) {
}

// Both constructors end here. A null sample block becomes an empty one, so samples() can always
// dereference, and the rate is at least 1, so length() never divides by zero.
AudioClip::AudioClip(std::string name, std::shared_ptr<const std::vector<float>> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(samples ? std::move(samples) : std::make_shared<const std::vector<float>>()),
      sampleRate_(std::max(sampleRate, 1)) {}

std::shared_ptr<AudioClip> AudioClip::loadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(path, "cannot open it");
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || !hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE"))
        return fail(path, "not a RIFF/WAVE file");

    WavFormat fmt;
    std::size_t dataAt = 0;
    std::size_t dataSize = 0;
    bool haveData = false;
    // Chunks start after the 12-byte RIFF header. The condition guarantees a whole 8-byte chunk
    // header, which the unchecked readU32 relies on.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::size_t size = readU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // A recorder that was cut off leaves its sizes unpatched; trust the file's end instead.
        const std::size_t available = std::min(size, bytes.size() - body);
        if (hasTag(bytes, at, "fmt ") && available >= 16) {
            fmt.format = readU16(bytes, body);
            fmt.channels = readU16(bytes, body + 2);
            fmt.rate = readU32(bytes, body + 4);
            fmt.blockAlign = readU16(bytes, body + 12);
            fmt.bits = readU16(bytes, body + 14);
            // The extensible header names the real sample format in the first two bytes of its GUID.
            if (fmt.format == kFormatExtensible && available >= 26) fmt.format = readU16(bytes, body + 24);
        } else if (hasTag(bytes, at, "data")) {
            dataAt = body;
            dataSize = available;
            haveData = true;
            // The walk ends at the first data chunk, so the format must come before it.
            break;
        }
        // Chunks are padded to an even length that their size leaves out: a size of 5 moves on by
        // 8 + 6 bytes. This steps by the stated size, not the available one, so an overlong chunk
        // ends the loop.
        at = body + size + (size & 1);
    }
    if (fmt.format != kFormatPcm || fmt.bits != 16) return fail(path, "only 16-bit PCM is supported");
    // Rules out zero divisors below and makes the frame stride agree with the channel count, for
    // example 4 bytes for stereo.
    if (fmt.channels == 0 || fmt.rate == 0 || fmt.blockAlign != fmt.channels * 2)
        return fail(path, "broken format header");
    if (!haveData) return fail(path, "no sample data");

    // Whole frames only: 10 bytes of stereo data give 2 frames and the last 2 bytes are dropped,
    // so no read passes the end of the data.
    const std::size_t frames = dataSize / fmt.blockAlign;
    std::vector<float> samples(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (std::size_t c = 0; c < fmt.channels; ++c)
            sum += static_cast<std::int16_t>(readU16(bytes, dataAt + f * fmt.blockAlign + c * 2)) / 32768.0f;
        // Averaging rather than summing keeps the result in -1..1: a stereo frame of 16384 and 0
        // gives (0.5 + 0) / 2 = 0.25.
        samples[f] = sum / static_cast<float>(fmt.channels);
    }
    return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), std::move(samples),
                                       static_cast<int>(fmt.rate));
}

bool AudioClip::saveWav(const std::string& path) const {
    const auto dataBytes = static_cast<std::uint32_t>(samples_->size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts everything after its own 8 bytes: 44 bytes of header less 8, plus the
    // samples.
    putU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    putU32(out, 16);
    putU16(out, kFormatPcm);
    putU16(out, 1);
    putU32(out, static_cast<std::uint32_t>(sampleRate_));
    putU32(out, static_cast<std::uint32_t>(sampleRate_) * 2);
    putU16(out, 2);
    putU16(out, 16);
    out += "data";
    putU32(out, dataBytes);
    for (float s : *samples_) {
        // The same scale as reading, so a round trip moves a sample by half a step at most.
        const float scaled = std::clamp(std::round(s * 32768.0f), -32768.0f, 32767.0f);
        // The clamp has already brought the value into 16-bit range: 1.0 scales to 32768 and is
        // stored as 32767, while -1.0 fits exactly.
        putU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(scaled)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Catches a failed open as well as a failed write, since both leave the stream in a failed
    // state.
    if (!file) {
        log::error("cannot write sound file " + path);
        return false;
    }
    return true;
}

}  // namespace sc
