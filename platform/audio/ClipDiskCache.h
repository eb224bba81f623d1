#pragma once
// Synthesised samples kept on disk between runs, one file per recipe. Each file carries the
// version of the synthesis code that made it (a hash of platform/audio's sources and the
// compiler's settings, made at build time) and a checksum of its samples: a file from other code,
// cut short or damaged reads as missing, and is made again. Deleting the folder is always safe.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace sc {

struct CachedSamples {
    std::shared_ptr<const std::vector<float>> samples;
    int sampleRate = 0;
};

class ClipDiskCache {
  public:
    // `version` names the synthesis code; a file written under another reads as stale.
    ClipDiskCache(std::filesystem::path folder, std::string_view version);

    // The stored samples of `name`, or nothing when the file is missing, stale or damaged.
    std::optional<CachedSamples> load(std::string_view name) const;
    // Writes through a temporary file and a rename, so a reader never sees half a file; false
    // when the folder cannot be written (the game then synthesises again next time).
    bool save(std::string_view name, const std::vector<float>& samples, int sampleRate) const;

    std::filesystem::path fileOf(std::string_view name) const;
    // The version of this build's synthesis code.
    static std::string_view buildVersion();

  private:
    std::uint64_t keyOf(std::string_view name) const;

    std::filesystem::path folder_;
    std::string version_;
};

}  // namespace sc
