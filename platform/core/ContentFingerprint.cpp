// Content::fingerprint: FNV-1a over the relative path and bytes of each file, in path order.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/Content.h"
#include "platform/core/ContentFile.h"

namespace sc {

namespace {

namespace fs = std::filesystem;

// Each byte is XORed in before the multiplication, which wraps modulo 2^64. Without the cast, a
// byte such as 0xE9 would be negative where char is signed, and its sign bits would flip the upper
// part of the hash.
void mix(std::uint64_t& h, std::string_view bytes) {
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
}

void mixFile(std::uint64_t& h, const fs::path& root, const std::string& relative) {
    mix(h, relative);
    // The zero byte marks the end of the path, so path "a" with bytes "bc" differs from path "ab"
    // with bytes "c". The length is given because a plain "\0" would count as empty.
    mix(h, std::string_view("\0", 1));
    std::error_code ec;
    const fs::path file = root / relative;
    // A path that is no regular file still adds its name to the hash, but no bytes.
    if (!fs::is_regular_file(file, ec)) return;
    const auto size = fs::file_size(file, ec);
    if (ec || size > kMaxContentFileBytes) return;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    mix(h, bytes);
}

}  // namespace

std::uint64_t Content::fingerprint(std::string_view sceneName) {
    if (const auto known = fingerprints_.find(sceneName); known != fingerprints_.end()) return known->second;
    const fs::path root(dir_);
    std::vector<std::string> files{"project.json", "scenes/" + std::string(sceneName) + ".json"};
    std::vector<std::string> templates;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root / "templates", ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) templates.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    // Directory iteration has no fixed order; without the sort, equal content could hash
    // differently.
    std::sort(templates.begin(), templates.end());
    files.insert(files.end(), templates.begin(), templates.end());
    std::uint64_t h = 14695981039346656037ull;
    for (const std::string& file : files)
        mixFile(h, root, file);
    fingerprints_.emplace(std::string(sceneName), h);
    return h;
}

}  // namespace sc
