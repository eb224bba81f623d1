#pragma once
// content/project.json: tags, layers, the 2D collision matrix, the build order of scenes and the
// named settings that modules read (physics, ads, gamepad mapping).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sc {

class ProjectSettings {
  public:
    ProjectSettings();
    // Parses the file's text; throws ContentError naming `fileLabel` on any problem.
    static ProjectSettings parse(std::string_view text, const std::string& fileLabel);
    static ProjectSettings load(const std::string& contentDir);

    bool hasTag(std::string_view tag) const;
    // -1 when no layer has that name.
    int layerIndex(std::string_view name) const;
    const std::string& layerName(int index) const;
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);
    const std::vector<std::string>& buildScenes() const { return buildScenes_; }
    const std::vector<std::string>& tags() const { return tags_; }

    // Values under "settings", addressed with dots ("physics.queriesHitTriggers").
    bool getBool(std::string_view path, bool fallback) const;
    int getInt(std::string_view path, int fallback) const;
    float getFloat(std::string_view path, float fallback) const;
    std::string getString(std::string_view path, std::string_view fallback) const;
    std::vector<std::string> getStringList(std::string_view path) const;
    // The string members of an object setting, sorted by key; other members are left out.
    std::vector<std::pair<std::string, std::string>> getStringMap(std::string_view path) const;
    // A list of numbers ("physics2d.gravity": [0, -9.81]); empty when missing or not all numbers.
    std::vector<float> getFloatList(std::string_view path) const;
    // Overrides one setting (command-line options such as --ads).
    void set(std::string_view path, std::string_view jsonValue);

  private:
    struct Settings;
    std::vector<std::string> tags_;
    std::array<std::string, 32> layers_;
    std::array<std::uint32_t, 32> collisionRows_{};
    std::vector<std::string> buildScenes_;
    std::shared_ptr<Settings> settings_;
};

}  // namespace sc
