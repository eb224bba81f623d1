/*
 * Reads and writes ghost files by level and truck, and decides whether a stored one fits the
 * running game. load runs its checks in a fixed order (readable, right level and truck, same
 * version, same content) and reports the first that fails. saveIfBetter goes through load as well,
 * so a ghost that could not be replayed never blocks a new one.
 */
#include "game/gameplay/GhostStore.h"

#include <charconv>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/DataFiles.h"
#include "platform/storage/Prefs.h"

namespace game {

namespace {

// "1.2.10" as numbers; a part that is not a number counts as 0.
std::vector<int> versionParts(std::string_view version) {
    // "1.2.10" gives 1, 2, 10. An empty text gives a single 0, because from_chars leaves the value
    // untouched when it finds no digits.
    std::vector<int> parts;
    while (true) {
        const std::size_t dot = version.find('.');
        const std::string_view part = version.substr(0, dot);
        int value = 0;
        std::from_chars(part.data(), part.data() + part.size(), value);
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        version.remove_prefix(dot + 1);
    }
    return parts;
}

bool olderThanThis(std::string_view version) {
    std::vector<int> theirs = versionParts(version), ours = versionParts(GhostStore::gameVersion());
    // Padding the shorter list with zeros makes 1.2 and 1.2.0 equal. The vectors then compare part
    // by part as numbers, so 1.9 is older than 1.10, which a text comparison would get wrong.
    theirs.resize(std::max(theirs.size(), ours.size()), 0);
    ours.resize(theirs.size(), 0);
    return theirs < ours;
}

}  // namespace

bool GhostStore::shown() {
    // An absent key reads as 1, so ghosts show until they are switched off.
    return sc::Prefs::GetInt(kShowKey, 1) != 0;
}

void GhostStore::setShown(bool shown) {
    sc::Prefs::SetInt(kShowKey, shown ? 1 : 0);
}

std::string GhostStore::fileName(int level, int truck) {
    return "ghosts/level-" + std::to_string(level) + "-truck-" + std::to_string(truck) + ".ghost";
}

std::string_view GhostStore::gameVersion() {
    return SC_GAME_VERSION;
}

GhostStore::Found GhostStore::load(int level, int truck, std::uint64_t contentHash) {
    Found found;
    const std::string name = fileName(level, truck);
    const std::optional<std::string> bytes = sc::DataFiles::read(name);
    // No file is the normal first run: the verdict stays None and there is nothing to log.
    if (!bytes) return found;
    std::string why;
    std::optional<GhostTrack> track = GhostTrack::decode(*bytes, why);
    // The level and truck inside the file are checked too, so a file copied to another name is
    // refused. A track without samples has nothing to replay and counts as damaged.
    if (!track || track->level != level || track->truck != truck || track->samples.empty()) {
        found.verdict = Verdict::Damaged;
        found.why = name + ": " + (track ? std::string("not the ghost of this level and truck") : why);
    } else if (track->version != gameVersion()) {
        // Version is judged before content, so a ghost that differs in both is reported by its
        // version.
        found.verdict = olderThanThis(track->version) ? Verdict::OlderVersion : Verdict::NewerVersion;
        found.why = name + ": recorded by version " + track->version;
    } else if (track->contentHash != contentHash) {
        found.verdict = Verdict::OtherContent;
        found.why = name + ": recorded on other content";
    } else {
        found.verdict = Verdict::Usable;
        found.track = std::move(*track);
    }
    return found;
}

bool GhostStore::saveIfBetter(const GhostTrack& run) {
    const Found kept = load(run.level, run.truck, run.contentHash);
    // A kept 59.8 s beats a new 60.1 s, and a tie keeps the old ghost. With any other verdict the
    // file is overwritten whatever its time.
    if (kept.verdict == Verdict::Usable && kept.track.timeUsed <= run.timeUsed) return false;
    const bool written = sc::DataFiles::write(fileName(run.level, run.truck), run.encode());
    if (written)
        sc::log::info("ghost saved: level " + std::to_string(run.level) + " truck " +
                      std::to_string(run.truck) + ", " + std::to_string(run.samples.size()) +
                      " samples, time used " + std::to_string(run.timeUsed) + " s");
    return written;
}

std::string_view GhostStore::tileNote(Verdict verdict) {
    switch (verdict) {
        case Verdict::OlderVersion:
            return "ghost from an\nolder version";
        case Verdict::NewerVersion:
            return "ghost from a\nnewer version";
        case Verdict::OtherContent:
            return "ghost from\nchanged levels";
        case Verdict::Damaged:
            return "ghost file\ndamaged";
        // These two need no note and fall out to the empty text. With no default label, a compiler
        // can warn when a new verdict is not handled.
        case Verdict::None:
        case Verdict::Usable:
            break;
    }
    return {};
}

}  // namespace game
