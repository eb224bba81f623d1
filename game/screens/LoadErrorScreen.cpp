/*
 * Shows a load error as wrapped text and destroys its own object on closing.
 */
#include "game/screens/LoadErrorScreen.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace game {

std::string LoadErrorScreen::wrap(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t lineLength = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        const std::size_t end = space == std::string::npos ? text.size() : space;
        const std::size_t word = end - at;
        // The 1 is the joining space: at width 5, "aa bb cc" fills one line with "aa bb" (2 + 1 +
        // 2) and moves "cc" to the next. An empty line takes any word, so an overlong one causes
        // no blank line.
        if (lineLength > 0 && lineLength + 1 + word > width) {
            out += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out.append(text, at, word);
        lineLength += word;
        at = end + 1;
    }
    return out;
}

void LoadErrorScreen::show(const std::string& error) {
    if (sc::Text* text = message.get())
        text->text = wrap("This part of the game could not be loaded: " + error, kLineWidth);
}

void LoadErrorScreen::Close() {
    sc::Destroy(&gameObject());
}

}  // namespace game
