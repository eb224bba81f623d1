#include "platform/audio/SoundLibraryQuiet.h"

#include <dlfcn.h>

#include <cstdlib>

namespace sc {

namespace {

// ALSA's error handler type: file, line, function, error number, printf format and arguments.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SoundLibraryQuiet::beforeOpening() {
    // A log level the user set means they want to see what the libraries say.
    if (const char* chosen = std::getenv("ALSOFT_LOGLEVEL"); chosen && *chosen) return;
    ::setenv("ALSOFT_LOGLEVEL", "0", 1);
    // Only when OpenAL (or one of its backends) has ALSA loaded already: nothing is loaded for this.
    void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
        set(&dropAlsaMessage);
    ::dlclose(alsa);
}

}  // namespace sc
