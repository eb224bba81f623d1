#include "platform/display/Links.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace sc {

bool Links::wellFormed(const std::string& url) {
    // A scheme (letter, then letters, digits, "+", "-", "."), a colon, and no spaces or control
    // characters; this also keeps the link from reading as an option to the opener program.
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == url.size()) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return std::none_of(url.begin(), url.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7F;
    });
}

bool Links::openUrl(const std::string& url) const {
    if (!wellFormed(url)) {
        log::error("Not a link, not opened: \"" + url + "\"");
        return false;
    }
    if (mode_ == Mode::LogOnly) {
        log::info("Link (headless, not opened): " + url);
        return true;
    }
    log::info("Opening link: " + url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::error("Cannot open link " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace sc
