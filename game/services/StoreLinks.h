#pragma once
// The two store pages the game links to: this app's page (rate) and the developer's page (more
// games). Both are built from deployment settings, checked and URL-encoded here, and opened
// through the display's link opener, never a shell. The page addresses are project settings
// ("store.appPageUrl", "store.developerPageUrl"); the query key is always "id".
#include <string>
#include <string_view>

namespace game {

class StoreLinks {
  public:
    static constexpr std::string_view kDefaultAppPage = "https://store.steelconvoy.example/apps/details";
    static constexpr std::string_view kDefaultDeveloperPage =
        "https://store.steelconvoy.example/apps/developer";

    // Dot-separated segments of letters, digits and underscores, each starting with a letter;
    // at least two segments, at most 255 characters.
    static bool validPackageName(std::string_view name);
    // 1 to 100 printable characters.
    static bool validDeveloperId(std::string_view id);
    // Percent-encoding of everything but the unreserved characters (RFC 3986).
    static std::string urlEncode(std::string_view text);

    // `page` + "?id=" + the encoded value.
    static std::string link(std::string_view page, std::string_view id);

    // Open the page; false (with an error line) when the setting is missing or malformed.
    static bool openAppPage(std::string_view packageName);
    static bool openDeveloperPage(std::string_view developerId);
};

}  // namespace game
