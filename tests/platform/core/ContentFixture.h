/*
 * Makes a content tree on disk in the constructor and deletes it in the destructor, so the fixture
 * must outlive whatever still reads from dir(). scene() and templ() only turn a name into a path
 * under their folder; write() does the work and replaces a file's earlier text.
 */
#pragma once
// A throwaway content folder: project.json plus whatever scenes and templates a test writes.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace sc::test {

class ContentFixture {
  public:
    explicit ContentFixture(const std::string& projectJson = defaultProject()) {
        std::random_device rd;
        // A random suffix, so that fixtures alive together are unlikely to share a folder.
        dir_ = std::filesystem::temp_directory_path() / ("sc-content-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "templates");
        write("project.json", projectJson);
    }
    ~ContentFixture() { std::filesystem::remove_all(dir_); }

    void write(const std::string& relative, const std::string& text) const {
        const auto path = dir_ / relative;
        // Names may hold slashes: templ("ring/a") needs templates/ring made first, as ofstream
        // creates no folders.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    void scene(const std::string& name, const std::string& text) const {
        write("scenes/" + name + ".json", text);
    }
    void templ(const std::string& name, const std::string& text) const {
        write("templates/" + name + ".json", text);
    }
    std::string dir() const { return dir_.string(); }

    static std::string defaultProject() {
        return R"({"tags": ["Player", "Path"], "layers": ["Default", "", "", "", "", "", "", "", "Enemy"],
                   "scenes": ["Boot", "Second"]})";
    }

  private:
    std::filesystem::path dir_;
};

}  // namespace sc::test
