/*
 * Turns a recorded run into a compact byte string and back, and gives the pose at any time in
 * between. A file is the magic text, a body and an 8-byte checksum of the body. Times and poses
 * are rounded to whole steps and stored as differences from the previous sample, so encode and
 * decode must go through the same fields in the same order. poseAt works on the decoded samples
 * and relies on their times rising, which decode checks.
 */
#include "game/gameplay/GhostTrack.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Stands outside the checksum and is compared first, so a foreign file is told apart from a
// damaged ghost.
constexpr std::string_view kMagic = "SCGHOST1";
constexpr std::size_t kChannels = 12;  // per part: x, y, z, angle
// A run is at most a few minutes at 35 samples a second; more is a damaged count.
constexpr std::uint64_t kMaxSamples = 1'000'000;
// encode cuts a longer version to this length, and decode refuses a file that claims more.
constexpr std::size_t kMaxVersionBytes = 64;

// The 64-bit FNV-1a hash. Its result is stored in each file, so a change here makes existing
// ghosts fail their checksum.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC 0x02,
// and anything below 128 takes one byte.
void putVarint(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Folds the sign into the lowest bit: 0, -1, 1, -2 become 0, 1, 2, 3. Differences from -64 to 63
// thus fit one byte, where a plain negative number would take ten.
void putSigned(std::string& out, std::int64_t v) {
    putVarint(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

// Lowest byte first on every machine, so files don't depend on the processor's byte order.
void putFixed64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Walks once through bytes it does not own, which must outlive it. Each read returns false when
// the bytes run out. The position never passes the end, so the unsigned subtractions in the length
// checks cannot wrap.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool varint(std::uint64_t& v) {
        v = 0;
        // Ten bytes at most, at shifts 0 to 63; a tenth byte that still asks for more fails, which
        // also keeps the shift below 64.
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ >= bytes_.size()) return false;
            const auto byte = static_cast<unsigned char>(bytes_[at_++]);
            v |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80)) return true;
        }
        return false;
    }
    bool signedVarint(std::int64_t& v) {
        std::uint64_t u = 0;
        if (!varint(u)) return false;
        // Undoes putSigned: 3 gives 1 ^ -1, which is -2.
        v = static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
        return true;
    }
    bool fixed64(std::uint64_t& v) {
        if (bytes_.size() - at_ < 8) return false;
        v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[at_++])) << (8 * i);
        return true;
    }
    bool text(std::size_t length, std::string& out) {
        if (bytes_.size() - at_ < length) return false;
        out.assign(bytes_.substr(at_, length));
        at_ += length;
        return true;
    }
    bool done() const { return at_ == bytes_.size(); }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

std::int64_t quantize(double value, double step) {
    return static_cast<std::int64_t>(std::llround(value / step));
}

// The channels of a pose in stored steps, in file order.
std::array<std::int64_t, kChannels> channelsOf(const GhostPose& pose) {
    std::array<std::int64_t, kChannels> c{};
    for (std::size_t p = 0; p < 3; ++p) {
        const GhostPart& part = pose.parts[p];
        c[p * 4 + 0] = quantize(part.position.x, GhostTrack::kPositionStep);
        c[p * 4 + 1] = quantize(part.position.y, GhostTrack::kPositionStep);
        c[p * 4 + 2] = quantize(part.position.z, GhostTrack::kPositionStep);
        c[p * 4 + 3] = quantize(part.angle, GhostTrack::kAngleStep);
    }
    return c;
}

GhostPose poseOf(const std::array<std::int64_t, kChannels>& c) {
    GhostPose pose;
    for (std::size_t p = 0; p < 3; ++p) {
        GhostPart& part = pose.parts[p];
        part.position =
            sc::Vec3(static_cast<float>(static_cast<double>(c[p * 4 + 0]) * GhostTrack::kPositionStep),
                     static_cast<float>(static_cast<double>(c[p * 4 + 1]) * GhostTrack::kPositionStep),
                     static_cast<float>(static_cast<double>(c[p * 4 + 2]) * GhostTrack::kPositionStep));
        part.angle = static_cast<float>(static_cast<double>(c[p * 4 + 3]) * GhostTrack::kAngleStep);
    }
    return pose;
}

// From 170° to -170° is 20° onwards, so halfway gives 180°. The result may lie outside ±180°,
// which is the same direction.
GhostPart blend(const GhostPart& a, const GhostPart& b, float f) {
    GhostPart out;
    out.position = a.position + (b.position - a.position) * f;
    // Round the short way: a wheel's angle wraps at ±180°.
    out.angle = a.angle + std::remainder(b.angle - a.angle, 360.0f) * f;
    return out;
}

}  // namespace

std::string GhostTrack::encode() const {
    std::string body;
    // A negative number cast to unsigned would become a huge one, so it is stored as 0.
    putVarint(body, static_cast<std::uint64_t>(std::max(level, 0)));
    putVarint(body, static_cast<std::uint64_t>(std::max(truck, 0)));
    const std::string_view v = std::string_view(version).substr(0, kMaxVersionBytes);
    putVarint(body, v.size());
    body.append(v);
    putFixed64(body, contentHash);
    putSigned(body, quantize(timeUsed, kTimeStep));
    putVarint(body, samples.size());
    std::int64_t lastTime = 0;
    std::array<std::int64_t, kChannels> last{};
    for (const GhostSample& sample : samples) {
        const std::int64_t t = quantize(sample.time, kTimeStep);
        // The difference is taken between rounded values, so rounding errors don't add up over a
        // long run. The first sample is measured from zero, as are its channels below.
        putSigned(body, t - lastTime);
        lastTime = t;
        const auto now = channelsOf(sample.pose);
        for (std::size_t i = 0; i < kChannels; ++i)
            putSigned(body, now[i] - last[i]);
        last = now;
    }
    std::string out(kMagic);
    out += body;
    putFixed64(out, fnv1a(body));
    return out;
}

std::optional<GhostTrack> GhostTrack::decode(std::string_view bytes, std::string& why) {
    if (!bytes.starts_with(kMagic)) {
        why = "not a ghost file";
        return std::nullopt;
    }
    // Room for the checksum has to be certain before the subtraction below, which would wrap on a
    // shorter input.
    if (bytes.size() < kMagic.size() + 8) {
        why = "cut short";
        return std::nullopt;
    }
    const std::string_view body = bytes.substr(kMagic.size(), bytes.size() - kMagic.size() - 8);
    Reader check(bytes.substr(bytes.size() - 8));
    std::uint64_t sum = 0;
    // Checked before any field is read, so accidental damage is normally caught here.
    if (!check.fixed64(sum) || sum != fnv1a(body)) {
        why = "damaged (checksum)";
        return std::nullopt;
    }
    Reader in(body);
    GhostTrack track;
    std::uint64_t level = 0, truck = 0, versionLength = 0, count = 0;
    std::int64_t timeUsed = 0;
    // The order matters: each read moves the reader on, and the length is checked before the text
    // is taken. The count is limited by the body's size before memory is reserved for it: at 13
    // bytes or more a sample, 1,300 bytes can hold at most 100.
    const bool header = in.varint(level) && in.varint(truck) && in.varint(versionLength) &&
                        versionLength <= kMaxVersionBytes && in.text(versionLength, track.version) &&
                        in.fixed64(track.contentHash) && in.signedVarint(timeUsed) && in.varint(count) &&
                        level <= 1000 && truck <= 1000 && count <= kMaxSamples &&
                        count <= body.size() / (kChannels + 1);  // a sample takes a byte a value at least
    if (!header) {
        why = "damaged header";
        return std::nullopt;
    }
    track.level = static_cast<int>(level);
    track.truck = static_cast<int>(truck);
    track.timeUsed = static_cast<float>(static_cast<double>(timeUsed) * kTimeStep);
    track.samples.reserve(count);
    std::int64_t time = 0;
    std::array<std::int64_t, kChannels> channels{};
    for (std::uint64_t s = 0; s < count; ++s) {
        std::int64_t delta = 0;
        // The first difference is the start time itself and may have any sign. Later ones must be
        // positive, because poseAt searches by time and divides by the gap between two samples.
        if (!in.signedVarint(delta) || (s > 0 && delta <= 0)) {
            why = "damaged sample times";
            return std::nullopt;
        }
        time += delta;
        for (std::int64_t& channel : channels) {
            if (!in.signedVarint(delta)) {
                why = "cut short";
                return std::nullopt;
            }
            // `channels` carries over from sample to sample, so adding the difference gives the
            // full value.
            channel += delta;
        }
        track.samples.push_back(
            {static_cast<float>(static_cast<double>(time) * kTimeStep), poseOf(channels)});
    }
    // Bytes left over mean the count does not match what was written.
    if (!in.done()) {
        why = "damaged (trailing bytes)";
        return std::nullopt;
    }
    return track;
}

// `cursor` belongs to the caller and remembers the sample used last, so steady playback rarely has
// to search. It is only a hint: one that is out of range or ahead of `time` starts again from 0.
// Times outside the run hold the first or last pose, and no samples give a default pose.
GhostPose GhostTrack::poseAt(float time, std::size_t& cursor) const {
    if (samples.empty()) return {};
    if (time <= samples.front().time) return samples.front().pose;
    if (time >= samples.back().time) {
        cursor = samples.size() - 1;
        return samples.back().pose;
    }
    // samples[cursor].time <= time < samples[cursor + 1].time
    if (cursor >= samples.size() - 1 || samples[cursor].time > time) cursor = 0;
    // Playback usually moves on by one sample at most, so the next gap is tried before searching.
    // With samples at 0, 0.1 and 0.2 s and the cursor at 0, a time of 0.15 moves it to 1.
    if (samples[cursor + 1].time <= time) {
        if (cursor + 2 < samples.size() && samples[cursor + 2].time > time) {
            ++cursor;
        } else {
            const auto after = std::upper_bound(samples.begin(), samples.end(), time,
                                                [](float t, const GhostSample& s) { return t < s.time; });
            // upper_bound finds the first sample later than `time`, so the one before it starts
            // the gap. The early returns left `time` strictly inside the run, so both neighbours
            // exist.
            cursor = static_cast<std::size_t>(after - samples.begin()) - 1;
        }
    }
    const GhostSample& a = samples[cursor];
    const GhostSample& b = samples[cursor + 1];
    // At 0.15 s between samples at 0.1 and 0.2 s this is 0.5, halfway between the two poses.
    const float f = (time - a.time) / (b.time - a.time);
    GhostPose pose;
    for (std::size_t p = 0; p < pose.parts.size(); ++p)
        pose.parts[p] = blend(a.pose.parts[p], b.pose.parts[p], f);
    return pose;
}

}  // namespace game
