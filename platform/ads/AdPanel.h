#pragma once
// What the player sees while an ad plays, as the provider reports it; the ad screen (AdScreen)
// shows it. The countdown runs over the ad's length. One close button serves both ways out: once
// the ad has ended it closes it as watched (a rewarded video then pays), before that it skips
// it, which an interstitial allows after its skip delay and a rewarded video at any time, at the
// price of the reward.
#include <string>
#include <string_view>

namespace sc {

enum class AdKind { Interstitial, Rewarded };

struct AdPanel {
    static constexpr std::string_view kTitle = "Advertisement";

    bool visible = false;
    AdKind kind = AdKind::Interstitial;
    std::string_view title = kTitle;
    // What a rewarded video pays, as the game named it ("+2500 coins"); empty when not named.
    std::string reward;
    float duration = 0;       // s the countdown started from
    float secondsLeft = 0;    // s until the ad has played to its end; 0 once it has
    bool closable = false;    // it has ended: the close button closes it as watched
    bool skippable = false;   // it has not ended, and the close button already skips it
    float secondsToSkip = 0;  // s until an interstitial may be skipped; 0 once it may
};

}  // namespace sc
