#pragma once
// The names the input module knows, all lower case except the axes:
//   keys          "a".."z", "0".."9", "f1".."f15", "space", "return", "escape", "tab",
//                 "backspace", "delete", "insert", "home", "end", "page up", "page down",
//                 "left", "right", "up", "down", "left shift", "right shift", "left ctrl",
//                 "right ctrl", "left alt", "right alt", "caps lock", keypad "[0]".."[9]",
//                 "[+]", "[-]", "[*]", "[/]", "[.]", "enter", and "-", "=", "[", "]", "\", ";",
//                 "'", ",", ".", "/", "`"
//   pad buttons   "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
//                 "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright",
//                 "misc1", "paddle1".."paddle4", "touchpad"
//   pad axes      "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"
//   axes          "Vertical", "Horizontal"
// The window front end translates its device names into these.
#include <string>
#include <string_view>

namespace sc {

class InputNames {
  public:
    static bool isKey(std::string_view name);
    static bool isPadButton(std::string_view name);
    static bool isPadAxis(std::string_view name);
    static bool isAxis(std::string_view name);
    // Lower-cases a key name ("Space" -> "space"), the form every key is stored under.
    static std::string keyName(std::string_view name);
    static bool sameKey(std::string_view a, std::string_view b);
};

}  // namespace sc
