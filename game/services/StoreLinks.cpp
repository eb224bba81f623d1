/*
 * Builds the store links in three steps: check the identifier, take the page address from the
 * project settings or the default, then append the encoded identifier and open the result. A
 * failed check logs an error and stops before anything is opened.
 */
#include "game/services/StoreLinks.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Display.h"

namespace game {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string pageSetting(std::string_view path, std::string_view fallback) {
    // Without a runtime there are no project settings to read, so the default address is used.
    if (!sc::Runtime::exists()) return std::string(fallback);
    return sc::Runtime::current().project().getString(path, fallback);
}

}  // namespace

bool StoreLinks::validPackageName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    int segments = 0;
    // True while the next character must begin a segment, which is at the start and after each
    // dot.
    bool segmentStart = true;
    for (char c : name) {
        if (c == '.') {
            if (segmentStart) return false;
            segmentStart = true;
            continue;
        }
        if (segmentStart) {
            if (!isLetter(c)) return false;
            segmentStart = false;
            ++segments;
        } else if (!isLetter(c) && !isDigit(c) && c != '_') {
            return false;
        }
    }
    // Ending with segmentStart set means a trailing dot. "com.game" passes with two segments;
    // "com." fails on the dot, and "game" fails with only one segment.
    return !segmentStart && segments >= 2;
}

bool StoreLinks::validDeveloperId(std::string_view id) {
    if (id.empty() || id.size() > 100) return false;
    for (char c : id) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below as
        // control characters; the cast lets UTF-8 text through. The length limit counts bytes.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

std::string StoreLinks::urlEncode(std::string_view text) {
    static constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                  '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (isLetter(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
            continue;
        }
        // Unsigned so that both halves index kHex within 0 to 15. A space, 0x20, becomes "%20",
        // and the two UTF-8 bytes C3 A9 become "%C3%A9".
        const auto u = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[u >> 4];
        out += kHex[u & 0xf];
    }
    return out;
}

std::string StoreLinks::link(std::string_view page, std::string_view id) {
    return std::string(page) + "?id=" + urlEncode(id);
}

bool StoreLinks::openAppPage(std::string_view packageName) {
    if (!validPackageName(packageName)) {
        sc::log::error("store link: the package name \"" + std::string(packageName) +
                       "\" is missing or malformed (set AdManager.PackageName or ads.packageName); "
                       "the store page is not opened");
        return false;
    }
    sc::Display::openUrl(link(pageSetting("store.appPageUrl", kDefaultAppPage), packageName));
    // True means the link was handed to the display, not that a page appeared.
    return true;
}

bool StoreLinks::openDeveloperPage(std::string_view developerId) {
    if (!validDeveloperId(developerId)) {
        sc::log::error(
            "store link: the developer id is missing or malformed (set ads.developerId); "
            "the developer page is not opened");
        return false;
    }
    sc::Display::openUrl(link(pageSetting("store.developerPageUrl", kDefaultDeveloperPage), developerId));
    return true;
}

}  // namespace game
