/*
 * Draws UTF-8 text into RGBA bitmaps with SDL2_ttf. The fonts are located first, if need be by
 * running fc-match and reading its answer through a pipe; the constructor then opens them once,
 * and render resizes the face it picks before drawing. A failed start or a missing regular font
 * leaves that face null, which render answers with an empty bitmap. Because size, alignment and
 * the scratch string are state shared between calls, one rasterizer must not render from two
 * threads at once.
 */
#include "platform/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"

extern char** environ;

namespace sc {

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// Asks fontconfig's fc-match (run directly, no shell) for the file of `pattern`; empty if none.
std::string fontconfigMatch(const char* pattern) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the pipe's write end becomes stdout, so the printed path can be read here, and
    // error output is dropped.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char name[] = "fc-match";
    char format[] = "--format=%{file}";
    std::string pat(pattern);
    char* argv[] = {name, format, pat.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, name, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to close its write end before reading: read reports end of file once no
    // process holds that end open, so the loop would otherwise wait forever.
    close(pipeFds[1]);
    std::string out;
    if (spawned == 0) {
        char buf[512];
        ssize_t n;
        while ((n = read(pipeFds[0], buf, sizeof buf)) > 0)
            out.append(buf, static_cast<std::size_t>(n));
        // Waiting reaps the child, which would else stay a zombie. Output of a run that failed or
        // was killed is not used.
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
    }
    close(pipeFds[0]);
    // The error_code form reports trouble with the path as "not a file" instead of throwing.
    std::error_code ec;
    return !out.empty() && std::filesystem::is_regular_file(out, ec) ? out : std::string();
}

std::string findFont(const char* file, const char* pattern) {
    const std::string path = std::string(kFontDir) + file;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
    return fontconfigMatch(pattern);
}

}  // namespace

FontFiles FontFiles::find() {
    // A font of the player's choice (or a test's missing one) replaces the search; bold text then
    // uses the same face.
    if (const char* chosen = std::getenv("SC_FONT"); chosen && *chosen) return {chosen, chosen};
    return {findFont("DejaVuSans.ttf", "DejaVu Sans:style=Book"),
            findFont("DejaVuSans-Bold.ttf", "DejaVu Sans:style=Bold")};
}

struct TextRasterizer::Fonts {
    // Set once TTF_Init succeeds, so the destructor calls TTF_Quit for a matching start and not
    // after a failed one.
    bool ttfStarted = false;
    TTF_Font* regular = nullptr;
    TTF_Font* bold = nullptr;
    std::string scratch;  // the text with a terminating zero, reused between calls
};

TextRasterizer::TextRasterizer(const FontFiles& files) : fonts_(std::make_unique<Fonts>()) {
    if (TTF_Init() != 0) {
        log::error(std::string("Text is off: SDL_ttf did not start (") + TTF_GetError() + ")");
        return;
    }
    fonts_->ttfStarted = true;
    // Opened at any size; each render sets the size it needs.
    if (!files.regular.empty()) fonts_->regular = TTF_OpenFont(files.regular.c_str(), 16);
    // Without a regular face the constructor stops before the bold one, so available() can judge
    // by the regular face alone.
    if (!fonts_->regular) {
        log::error("Text is off: no font found (looked for " +
                   (files.regular.empty()
                        ? std::string("DejaVuSans.ttf in ") + kFontDir + " and through fc-match"
                        : files.regular) +
                   "); install the package fonts-dejavu-core");
        return;
    }
    if (!files.bold.empty()) fonts_->bold = TTF_OpenFont(files.bold.c_str(), 16);
    if (!fonts_->bold) log::error("Bold text uses the regular font: cannot open " + files.bold);
}

TextRasterizer::~TextRasterizer() {
    // Fonts are closed before TTF_Quit, since they need the library still running.
    if (fonts_->bold) TTF_CloseFont(fonts_->bold);
    if (fonts_->regular) TTF_CloseFont(fonts_->regular);
    if (fonts_->ttfStarted) TTF_Quit();
}

bool TextRasterizer::available() const {
    return fonts_->regular != nullptr;
}

Bitmap TextRasterizer::render(std::string_view text, int pixelSize, bool bold, TextAlignH align) {
    // Bold text falls back to the regular face when no bold one is open; the null check after it
    // then covers both cases.
    TTF_Font* font = bold && fonts_->bold ? fonts_->bold : fonts_->regular;
    if (!font || text.empty() || pixelSize < 1) return {};
    if (TTF_SetFontSize(font, pixelSize) != 0) return {};
    TTF_SetFontWrappedAlign(font, align == TextAlignH::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextAlignH::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_LEFT);
    // A string_view need not end in a zero, but SDL_ttf reads up to one. Assigning to the kept
    // string reuses its capacity.
    fonts_->scratch.assign(text);
    // Width 0 wraps at line breaks only.
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended_Wrapped(font, fonts_->scratch.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!drawn) return {};
    // RGBA32 means the bytes R, G, B, A in memory on either endianness, the four bytes per pixel
    // that the copy below counts on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return {};
    Bitmap img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const std::size_t rowBytes = static_cast<std::size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y) {
        // Rows are copied one at a time because the surface's pitch may exceed width * 4, while
        // the bitmap's rows lie back to back.
        std::memcpy(img.pixels.data() + static_cast<std::size_t>(y) * rowBytes,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace sc
