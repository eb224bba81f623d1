#pragma once
// The screen over the main menu that says which content file could not be loaded; its button
// closes it (templates/screens/LoadError.json).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace game {

class LoadErrorScreen : public sc::Component {
  public:
    sc::Ref<sc::Text> message;

    static void Reflect(sc::TypeBuilder<LoadErrorScreen>& t) {
        t.field("message", &LoadErrorScreen::message).op("Close", &LoadErrorScreen::Close);
    }

    // `error` as the content check wrote it ("scenes/Theme1.json: Path: field: what"), in lines
    // that fit the panel.
    void show(const std::string& error);
    void Close();

    // Breaks `text` at spaces into lines of at most `width` characters (longer words stay whole).
    static std::string wrap(const std::string& text, std::size_t width);
    static constexpr std::size_t kLineWidth = 64;  // characters at the panel's font size
};

}  // namespace game
