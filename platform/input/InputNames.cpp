/*
 * Knows the valid names of keys, pad buttons, pad axes and named axes, and folds key names to
 * lower case. The is... checks compare exactly, so mixed case has to go through keyName() first:
 * isKey("Space") is false, while isKey(keyName("Space")) is true.
 */
#include "platform/input/InputNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "platform/input/AxisBinding.h"

namespace sc {

namespace {

char lower(char c) {
    // std::tolower is undefined for negative values other than EOF, and plain char may be signed,
    // hence the cast.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

const std::vector<std::string>& keyTable() {
    // Built on the first call only; later calls share the same list.
    static const std::vector<std::string> table = [] {
        std::vector<std::string> t;
        for (char c = 'a'; c <= 'z'; ++c)
            t.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) {
            t.emplace_back(1, c);
            // Each digit gives two separate keys, such as "7" and "[7]", which sameKey() tells
            // apart.
            t.push_back(std::string("[") + c + "]");
        }
        // Gives "f1" to "f15", so isKey("f16") is false.
        for (int i = 1; i <= 15; ++i)
            t.push_back("f" + std::to_string(i));
        for (const char* name :
             {"space",     "return",     "escape",      "tab",       "backspace",  "delete",   "insert",
              "home",      "end",        "page up",     "page down", "left",       "right",    "up",
              "down",      "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
              "caps lock", "[+]",        "[-]",         "[*]",       "[/]",        "[.]",      "enter",
              "-",         "=",          "[",           "]",         "\\",         ";",        "'",
              ",",         ".",          "/",           "`"})
            t.emplace_back(name);
        return t;
    }();
    return table;
}

// Keep the stated size equal to the number of names: too many fail to compile, but too few leave
// empty entries at the end, and isPadButton("") would then be true.
constexpr std::array<std::string_view, 21> padButtons = {"a",
                                                         "b",
                                                         "x",
                                                         "y",
                                                         "back",
                                                         "guide",
                                                         "start",
                                                         "leftstick",
                                                         "rightstick",
                                                         "leftshoulder",
                                                         "rightshoulder",
                                                         "dpup",
                                                         "dpdown",
                                                         "dpleft",
                                                         "dpright",
                                                         "misc1",
                                                         "paddle1",
                                                         "paddle2",
                                                         "paddle3",
                                                         "paddle4",
                                                         "touchpad"};

constexpr std::array<std::string_view, 6> padAxes = {"leftx",  "lefty",       "rightx",
                                                     "righty", "lefttrigger", "righttrigger"};

// A template because the key table is a vector of strings and the pad tables are arrays of views;
// both element types compare with a string_view.
template <class List>
bool contains(const List& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

bool InputNames::isKey(std::string_view name) {
    return contains(keyTable(), name);
}

bool InputNames::isPadButton(std::string_view name) {
    return contains(padButtons, name);
}

bool InputNames::isPadAxis(std::string_view name) {
    return contains(padAxes, name);
}

bool InputNames::isAxis(std::string_view name) {
    // Asks the binding table itself, so an axis added there is accepted here without another list
    // to update.
    return AxisBinding::find(name) != nullptr;
}

std::string InputNames::keyName(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

bool InputNames::sameKey(std::string_view a, std::string_view b) {
    // The size check must come first: std::equal takes no end for b and would read past it if b
    // were shorter. Comparing in place also avoids building the two strings that keyName() would.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace sc
