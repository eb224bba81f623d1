#pragma once
// Scene and template files: parsing, checking and building them into live objects.
// docs/content-format.md describes the format for level makers.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ProjectSettings.h"

namespace sc {

class Runtime;
class SceneObject;

// One problem in a content file: names the file, the object path and the field.
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A parsed template, ready to be instantiated any number of times.
class Prototype {
  public:
    struct Data;
    Prototype(std::string name, std::shared_ptr<const Data> data)
        : name_(std::move(name)), data_(std::move(data)) {}
    const std::string& name() const { return name_; }
    const Data& data() const { return *data_; }

  private:
    std::string name_;
    std::shared_ptr<const Data> data_;
};

class Content {
  public:
    Content(Runtime& runtime, std::string contentDir);
    ~Content();

    const std::string& dir() const { return dir_; }

    // Loads (once) and checks the template at content/templates/<name>.json.
    std::shared_ptr<const Prototype> loadTemplate(std::string_view name);
    // A template given as text, for tests and the content fuzzer.
    std::shared_ptr<const Prototype> templateFromText(std::string_view name, std::string_view text);
    bool sceneExists(std::string_view name) const;
    // "" for a scene that can be read, else what is wrong with it ("does not exist", "is a FIFO,
    // not a regular file", ...): as contentFileProblem, or "is not a valid scene name".
    std::string sceneProblem(std::string_view name) const;

    // Builds every object of a scene file, fields set, no hook run yet. On any error nothing
    // is left behind and ContentError is thrown.
    std::vector<SceneObject*> buildScene(std::string_view sceneName);
    std::vector<SceneObject*> buildSceneFromText(std::string_view fileLabel, std::string_view text);
    // Builds a scene file and throws it away, hooks never run: throws ContentError if it is broken.
    void checkScene(std::string_view sceneName);
    // Builds one instance of a template under `parent` (or as a root), no hook run yet.
    SceneObject* buildInstance(const Prototype& prototype, SceneObject* parent);

    std::size_t cachedTemplates() const { return templates_.size(); }

    // A 64-bit fingerprint of what a run of the scene is built from: project.json, the scene file
    // and every template file. Any change to one of them changes it (with near certainty); worked
    // out once per scene and kept. Files that cannot be read count as empty.
    std::uint64_t fingerprint(std::string_view sceneName);

    // Deeper than this, objects (children and templates inside templates together) and JSON
    // values are a content error: the build and the error messages recurse that deep.
    static constexpr int kMaxNesting = 256;
    // Longest object name, tag, layer or key (bytes): every path below an object repeats its name.
    static constexpr std::size_t kMaxNameLength = 200;
    // Longest text value (bytes); the longest shipped one is 69.
    static constexpr std::size_t kMaxTextLength = 4096;

  private:
    friend class ContentBuilder;
    std::vector<std::unique_ptr<SceneObject>> buildRoots(std::string_view fileLabel, std::string_view text);

    Runtime& runtime_;
    std::string dir_;
    std::map<std::string, std::shared_ptr<const Prototype>, std::less<>> templates_;
    std::map<std::string, std::uint64_t, std::less<>> fingerprints_;
    // The templates being built inside one another right now, outermost first: one named again
    // is a cycle.
    std::vector<std::string> including_;
    // How deep the object being built sits, counting every builder at work.
    int nesting_ = 0;
    // Inside checkScene: assets are only looked up by name, not loaded.
    bool checking_ = false;
};

}  // namespace sc
