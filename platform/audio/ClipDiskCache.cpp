/*
 * Stores each sound as a fixed header followed by its raw float samples. The key in the header
 * hashes the version and the name together, so a changed version makes older files miss without
 * deleting them. load() checks the header before it allocates, and the length and checksum after
 * reading. save() fills a temporary file and renames it over the target only once the write has
 * succeeded.
 */
#include "platform/audio/ClipDiskCache.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#include "platform/audio/SynthesisVersion.h"

namespace sc {

namespace {

constexpr char kMagic[8] = {'S', 'C', 'C', 'L', 'I', 'P', '1', '\n'};

// Written and read as raw bytes, so field order and sizes are the file format. The fields add up
// to 40 bytes with no padding between them.
struct Header {
    char magic[8];
    std::uint64_t key;       // the synthesis version and the recipe's name
    std::uint64_t count;     // samples
    std::uint64_t checksum;  // of the samples' bytes
    std::uint32_t sampleRate;
    std::uint32_t unused;
};

std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// A word at a time: a damaged or cut file shows, at a fraction of a millisecond for 5 MB.
std::uint64_t checksum(const std::vector<float>& samples) {
    // The sample count is mixed in first, so silent blocks of different lengths start from
    // different values.
    std::uint64_t h = 1469598103934665603ull ^ samples.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(samples.data());
    const std::size_t size = samples.size() * sizeof(float);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        // Copying avoids reading floats through a pointer to another type.
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    // An odd number of samples leaves four bytes over: 3 samples are 12 bytes, one word and then 4
    // single bytes.
    for (; i < size; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

}  // namespace

ClipDiskCache::ClipDiskCache(std::filesystem::path folder, std::string_view version)
    : folder_(std::move(folder)), version_(version) {}

std::string_view ClipDiskCache::buildVersion() {
    return kSynthesisVersion;
}

std::filesystem::path ClipDiskCache::fileOf(std::string_view name) const {
    return folder_ / (std::string(name) + ".clip");
}

std::uint64_t ClipDiskCache::keyOf(std::string_view name) const {
    return fnv1a(version_ + "/" + std::string(name));
}

std::optional<CachedSamples> ClipDiskCache::load(std::string_view name) const {
    std::ifstream in(fileOf(name), std::ios::binary);
    Header header{};
    // A file that could not be opened fails here too, as does one shorter than the header.
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    // The count is limited to 2^28 samples (1 GiB of floats) before it sizes the vector, so a
    // damaged header cannot ask for a huge allocation.
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.key != keyOf(name) ||
        header.sampleRate == 0 || header.count > (std::uint64_t{1} << 28))
        return std::nullopt;
    std::vector<float> samples(header.count);
    if (!in.read(reinterpret_cast<char*>(samples.data()),
                 static_cast<std::streamsize>(header.count * sizeof(float))))
        return std::nullopt;
    // Bytes after the last sample also reject the file.
    if (in.peek() != std::char_traits<char>::eof() || checksum(samples) != header.checksum)
        return std::nullopt;
    return CachedSamples{std::make_shared<const std::vector<float>>(std::move(samples)),
                         static_cast<int>(header.sampleRate)};
}

bool ClipDiskCache::save(std::string_view name, const std::vector<float>& samples, int sampleRate) const {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) return false;
    const std::filesystem::path target = fileOf(name);
    // The temporary file sits beside the target, so the rename stays within one folder. The
    // process id and thread hash keep writers that run at the same time apart.
    std::filesystem::path temporary = target;
    temporary += "." + std::to_string(::getpid()) + "." +
                 std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + ".part";
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = keyOf(name);
    header.count = samples.size();
    header.checksum = checksum(samples);
    header.sampleRate = static_cast<std::uint32_t>(sampleRate);
    {
        // The inner scope closes the file before it is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(samples.data()),
                  static_cast<std::streamsize>(samples.size() * sizeof(float)));
        // A failed open or write leaves the stream in a failed state, so this one check covers all
        // the steps above.
        if (!out.flush()) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // On POSIX this replaces an existing file in one step.
    std::filesystem::rename(temporary, target, error);
    if (!error) return true;
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace sc
