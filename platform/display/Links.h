#pragma once
// Opens store and web pages in the system's browser through SDL (never a shell). Headless, a
// link is only logged, so tests and autoplay never start a browser.
#include <string>

namespace sc {

class Links {
  public:
    enum class Mode { System, LogOnly };

    explicit Links(Mode mode) : mode_(mode) {}
    // False for a malformed link (it needs a scheme such as "https:") or when the system refuses.
    bool openUrl(const std::string& url) const;

    static bool wellFormed(const std::string& url);

  private:
    Mode mode_;
};

}  // namespace sc
