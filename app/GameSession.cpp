#include "app/GameSession.h"

#include <filesystem>
#include <fstream>

#include "app/LaunchError.h"
#include "platform/core/Dump.h"

namespace sc::app {

namespace {

std::string firstScene(const LaunchOptions& options, Runtime& runtime) {
    if (!options.scene.empty()) return options.scene;
    const auto& scenes = runtime.project().buildScenes();
    if (scenes.empty())
        throw LaunchError(options.contentDir + "/project.json lists no scenes: name one with --scene NAME");
    return scenes.front();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) throw LaunchError(path + ": cannot be written");
}

}  // namespace

GameSession::GameSession(const LaunchOptions& options) : options_(options) {
    try {
        if (!options_.inputFile.empty()) timeline_ = InputTimeline::load(options_.inputFile);
    } catch (const InputTimelineError& e) {
        throw LaunchError(e.what());
    }

    std::error_code ec;
    if (!std::filesystem::is_directory(options_.contentDir, ec))
        throw LaunchError("content folder " + options_.contentDir + " does not exist (--content DIR)");
    try {
        runtime_ = std::make_unique<Runtime>(RuntimeOptions{options_.contentDir, options_.seed});
    } catch (const ContentError& e) {
        throw LaunchError(e.what());
    }

    input_ = &runtime_->addSubsystem<InputSystem>(runtime_->project());
    if (options_.size) input_->setCanvasMapping(options_.size->width, options_.size->height);
    if (!options_.recordFile.empty()) input_->setRecorder(&recorder_);

    const std::string scene = firstScene(options_, *runtime_);
    if (!runtime_->content().sceneExists(scene))
        throw LaunchError("unknown scene \"" + scene + "\": " + options_.contentDir + "/scenes/" + scene +
                          ".json does not exist");
    try {
        runtime_->loadSceneNow(scene);
    } catch (const ContentError& e) {
        throw LaunchError(e.what());
    }
}

void GameSession::beforeFrame() {
    if (timeline_) timeline_->apply(runtime_->clock().frameCount, *input_);
}

void GameSession::finish() {
    if (!options_.recordFile.empty()) {
        try {
            recorder_.save(options_.recordFile);
        } catch (const InputTimelineError& e) {
            throw LaunchError(e.what());
        }
    }
    if (!options_.dumpFile.empty()) writeFile(options_.dumpFile, dumpWorld(*runtime_) + "\n");
}

}  // namespace sc::app
