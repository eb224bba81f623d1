// The ten shipped levels read from the theme scenes, as the player meets their roads: each level has
// a road of its own, hills from level 2 on, an early hazard in some, and the pieces every level
// needs. No program runs here; the scenario tests drive the levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/gameplay/gamePlayHandler.h"

namespace {

using nlohmann::json;

struct Point {
    float x, y;
};

// One level as laid out in its scene: roads, and the objects by name and kind, in world units.
struct Level {
    int number = 0;
    std::vector<std::vector<Point>> roads;               // each TrackGround's surface, left to right
    std::vector<std::pair<std::string, float>> objects;  // name and x of every object
    std::set<std::string> kinds;  // placed templates and component types anywhere in the level
    std::vector<float> savePoints, fallZones;
    float finish = 0;  // x of the destination's stopping trigger
};

void collect(const json& o, Point origin, Level& level) {
    Point at = origin;
    if (o.contains("position"))
        at = {origin.x + o["position"][0].get<float>(), origin.y + o["position"][1].get<float>()};
    const std::string name = o.value("name", "");
    level.objects.emplace_back(name, at.x);
    if (o.contains("template")) level.kinds.insert(o["template"].get<std::string>());
    if (name == "destinationHit") level.finish = at.x;
    for (const json& c : o.value("components", json::array())) {
        const std::string type = c["type"];
        level.kinds.insert(type);
        if (type == "TrackGround") {
            std::vector<Point> road;
            for (const json& p : c["points"])
                road.push_back({at.x + p[0].get<float>(), at.y + p[1].get<float>()});
            level.roads.push_back(road);
        }
        if (type == "BikeTrigger" && c.value("Type", "") == "isSavePoint") level.savePoints.push_back(at.x);
        if (type == "checkFallDown") level.fallZones.push_back(at.x);
    }
    for (const json& child : o.value("children", json::array()))
        collect(child, at, level);
}

const std::vector<Level>& shippedLevels() {
    static const std::vector<Level> levels = [] {
        std::vector<Level> out;
        for (const char* scene : {"Theme1", "Theme2"}) {
            std::ifstream in(std::string(SC_CONTENT_DIR) + "/scenes/" + scene + ".json");
            const json file = json::parse(in);
            for (const json& o : file["objects"]) {
                const std::string name = o["name"];
                if (name.rfind("Level", 0) != 0 || name.size() < 6 || !std::isdigit(name[5])) continue;
                Level level;
                level.number = std::stoi(name.substr(5));
                collect(o, {0, 0}, level);
                out.push_back(std::move(level));
            }
        }
        std::sort(out.begin(), out.end(), [](const Level& a, const Level& b) { return a.number < b.number; });
        return out;
    }();
    return levels;
}

// The height of the highest road at x, or nothing over a gap.
std::optional<float> surface(const Level& level, float x) {
    std::optional<float> best;
    for (const auto& road : level.roads) {
        for (std::size_t i = 1; i < road.size(); ++i) {
            const Point a = road[i - 1], b = road[i];
            if (b.x <= a.x || x < a.x || x > b.x) continue;
            const float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            best = best ? std::max(*best, y) : y;
        }
    }
    return best;
}

struct Profile {
    float climbPer100 = 0;  // units of climb and fall per 100 units of road
    float longestStraight = 0;
};

// The road from the start line (x −40) to the destination, sampled every quarter unit.
Profile profile(const Level& level) {
    constexpr float kStep = 0.25f;
    Profile p;
    float climb = 0, road = 0, run = 0;
    std::optional<float> lastSlope;
    std::optional<float> last = surface(level, -40);
    for (float x = -40 + kStep; x <= level.finish; x += kStep) {
        const std::optional<float> h = surface(level, x);
        if (!h || !last) {
            lastSlope.reset();
            run = 0;
        } else {
            road += kStep;
            climb += std::abs(*h - *last);
            const float slope = (*h - *last) / kStep;
            run = lastSlope && std::abs(slope - *lastSlope) < 1e-3f ? run + kStep : kStep;
            lastSlope = slope;
            p.longestStraight = std::max(p.longestStraight, run);
        }
        last = h;
    }
    p.climbPer100 = road > 0 ? 100 * climb / road : 0;
    return p;
}

TEST(LevelLayoutTest, TheTwoThemeScenesHoldTheTenLevels) {
    std::vector<int> numbers;
    for (const Level& level : shippedLevels())
        numbers.push_back(level.number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// From level 2 on the road climbs and falls at least 10 units per 100 and never runs straight for
// more than 80.
TEST(LevelLayoutTest, RoadsFromLevelTwoOnAreHillsNotStraights) {
    for (const Level& level : shippedLevels()) {
        if (level.number < 2) continue;
        ASSERT_GT(level.finish, 0) << "level " << level.number;
        const Profile p = profile(level);
        EXPECT_GE(p.climbPer100, 10.0f) << "level " << level.number;
        EXPECT_LE(p.longestStraight, 80.0f) << "level " << level.number;
    }
}

// Four road segments in a row of the same shape (run and rise, to a tenth of a unit) in two levels
// are a stretch one copied from the other, wherever each lies.
TEST(LevelLayoutTest, NoTwoLevelsShareAStretchOfRoad) {
    constexpr std::size_t kStretch = 4;
    struct Seen {
        int level;
        float x;
    };
    std::map<std::vector<long>, Seen> firstSeen;
    for (const Level& level : shippedLevels()) {
        std::map<std::vector<long>, float> own;
        for (const auto& road : level.roads) {
            for (std::size_t i = 0; i + kStretch < road.size(); ++i) {
                std::vector<long> shape;
                for (std::size_t k = i; k < i + kStretch; ++k) {
                    shape.push_back(std::lround(10 * (road[k + 1].x - road[k].x)));
                    shape.push_back(std::lround(10 * (road[k + 1].y - road[k].y)));
                }
                own.emplace(shape, road[i].x);
            }
        }
        for (const auto& [shape, x] : own) {
            const auto [it, fresh] = firstSeen.emplace(shape, Seen{level.number, x});
            EXPECT_TRUE(fresh) << "level " << it->second.level << " at x " << it->second.x << " and level "
                               << level.number << " at x " << x << " share a stretch of road";
        }
    }
}

// A crash before the first save point ends the run on the level fail screen: two levels have a gap
// there, so that screen is part of play.
TEST(LevelLayoutTest, TwoLevelsHaveAGapBeforeTheirFirstSavePoint) {
    int levels = 0;
    for (const Level& level : shippedLevels()) {
        ASSERT_FALSE(level.savePoints.empty()) << "level " << level.number;
        const float firstSave = *std::min_element(level.savePoints.begin(), level.savePoints.end());
        levels += std::any_of(level.fallZones.begin(), level.fallZones.end(),
                              [&](float x) { return x < firstSave; });
    }
    EXPECT_GE(levels, 2);
}

// The par (the level clock a good drive uses) leaves at least a quarter of the level's time: a
// drive at par earns stars.
TEST(LevelLayoutTest, EveryLevelHasItsTimeItsParAndBothDestinationTriggers) {
    EXPECT_EQ(game::gamePlayHandler::levelParFor(11, -1), -1);
    for (const Level& level : shippedLevels()) {
        const float time = game::gamePlayHandler::levelTimeFor(level.number, -1);
        const float par = game::gamePlayHandler::levelParFor(level.number, -1);
        EXPECT_GT(par, 0) << "level " << level.number;
        EXPECT_LE(par, 0.75f * time) << "level " << level.number;
        for (const char* trigger : {"destinationTrigger", "destinationHit"}) {
            const bool found = std::any_of(level.objects.begin(), level.objects.end(),
                                           [&](const auto& o) { return o.first == trigger; });
            EXPECT_TRUE(found) << "level " << level.number << " has no " << trigger;
        }
    }
}

// Each enemy kind and each moving piece comes back in a second level.
TEST(LevelLayoutTest, EveryEnemyKindAndMovingPieceIsInTwoLevels) {
    for (const char* kind :
         {"enemies/gun_turret", "enemies/beam_turret", "enemies/gun_carrier", "enemies/robo",
          "enemies/opp_truck", "enemies/junk_car", "enemies/spaceship", "enemies/big_robo",
          "movIngBridgeTrigger", "movingpathShip", "movingPlatform", "transPathTrigger", "HitDetector",
          "oilTanker", "doorController", "camBackMoveTrigger"}) {
        const auto count = std::count_if(shippedLevels().begin(), shippedLevels().end(),
                                         [&](const Level& level) { return level.kinds.count(kind) > 0; });
        EXPECT_GE(count, 2) << kind;
    }
}

}  // namespace
