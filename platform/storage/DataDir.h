#pragma once
// Where the game keeps its files by default.
#include <string>

namespace sc {

// $XDG_DATA_HOME/steelconvoy, or ~/.local/share/steelconvoy when that is unset or not absolute.
std::string defaultDataDir();
// $XDG_CACHE_HOME/steelconvoy, or ~/.cache/steelconvoy: files the game can make again at will.
std::string defaultCacheDir();

}  // namespace sc
