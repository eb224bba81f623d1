#include "app/GameSession.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/LaunchError.h"
#include "game/GameTypes.h"
#include "game/autoplay/AutoPilot.h"
#include "game/level/DirectStart.h"
#include "game/level/LevelChoice.h"
#include "game/progress/ProgressRepair.h"
#include "game/screens/SceneLoadFailure.h"
#include "platform/ads/AdService.h"
#include "platform/ads/AdSystem.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/core/Dump.h"
#include "platform/core/SceneObject.h"
#include "platform/notify/NotificationSink.h"
#include "platform/notify/NotificationSystem.h"
#include "platform/storage/DataFiles.h"
#include "platform/storage/Prefs.h"

namespace sc::app {

namespace {

std::string firstScene(const LaunchOptions& options, Runtime& runtime) {
    if (options.level) return game::LevelChoice::themeSceneFor(*options.level);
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

// Checked before the run, so a long run never ends in a file that cannot be written.
void checkWritable(const std::string& path) {
    if (path.empty()) return;
    const std::filesystem::path parent = std::filesystem::absolute(path).parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(parent, ec))
        throw LaunchError(path + ": cannot be written (no folder " + parent.string() + ")");
}

}  // namespace

GameSession::GameSession(const LaunchOptions& options, const std::function<void(Runtime&)>& addModules)
    : options_(options) {
    checkWritable(options_.dumpFile);
    checkWritable(options_.recordFile);
    try {
        if (!options_.inputFile.empty()) timeline_ = InputTimeline::load(options_.inputFile);
    } catch (const InputTimelineError& e) {
        throw LaunchError(e.what());
    }

    game::registerGameTypes();

    std::error_code ec;
    if (!std::filesystem::is_directory(options_.contentDir, ec))
        throw LaunchError("content folder " + options_.contentDir + " does not exist (--content DIR)");
    try {
        runtime_ = std::make_unique<Runtime>(RuntimeOptions{options_.contentDir, options_.seed});
    } catch (const ContentError& e) {
        throw LaunchError(e.what());
    }

    const std::string scene = firstScene(options_, *runtime_);
    if (options_.level && !runtime_->content().sceneExists(scene))
        throw LaunchError("level " + std::to_string(*options_.level) + " needs the theme scene \"" + scene +
                          "\", which is not in " + options_.contentDir + "/scenes yet");
    if (const std::string problem = runtime_->content().sceneProblem(scene); !problem.empty()) {
        const std::string file = options_.contentDir + "/scenes/" + scene + ".json";
        if (problem == "does not exist" || problem == "is not a valid scene name")
            throw LaunchError("unknown scene \"" + scene + "\": " + file + " does not exist");
        throw LaunchError("scene \"" + scene + "\": " + file + " " + problem);
    }
    checkReachableContent(scene);
    openProgressStore();  // only once the content is known to be sound: a broken install makes no file

    startServices();
    input_ = &runtime_->addSubsystem<InputSystem>(runtime_->project());
    if (options_.size) input_->setCanvasMapping(options_.size->width, options_.size->height);
    if (!options_.recordFile.empty()) input_->setRecorder(&recorder_);
    if (addModules) addModules(*runtime_);
    try {
        game::SceneLoadFailure::addTo(*runtime_, options_.headless);
        // A level started directly finds what the boot scene and the menus would have left.
        if (options_.level)
            game::DirectStart::prepare(*runtime_, *options_.level, options_.truck.value_or(0));
        runtime_->loadSceneNow(scene);
    } catch (const ContentError& e) {
        throw LaunchError(e.what());
    }
    if (options_.level) {
        const std::string problem = game::DirectStart::checkLoaded(*runtime_, *options_.level);
        if (!problem.empty()) throw LaunchError(problem);
        if (options_.autoplay)
            runtime_->createObject("AutoPilot")->AddComponent<game::AutoPilot>()->fallAfterSavePoint =
                options_.autoplayFall;
    } else if (options_.autoplay) {
        // Through the menus (a timeline or a player presses their buttons) to every level that
        // comes up, which the driver then plays.
        SceneObject* driver = runtime_->createObject("AutoPilot");
        runtime_->DontDestroyOnLoad(driver);
        driver->AddComponent<game::AutoPilot>()->fallAfterSavePoint = options_.autoplayFall;
    }
}

void GameSession::checkReachableContent(const std::string& firstScene) {
    // Every scene the game can load, with the templates they name, built once and thrown away:
    // a broken install stops here, before anything starts, rather than in the middle of a game.
    std::vector<std::string> scenes{firstScene};
    for (const std::string& name : runtime_->project().buildScenes()) {
        if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) scenes.push_back(name);
    }
    try {
        for (const std::string& name : scenes)
            runtime_->content().checkScene(name);
        // A level started directly places the managers the boot scene would have made.
        if (options_.level) {
            for (const std::string& name : game::DirectStart::persistentManagers())
                runtime_->content().loadTemplate(name);
        }
    } catch (const ContentError& e) {
        throw LaunchError(e.what());
    }
}

void GameSession::openProgressStore() {
    // A headless run (tests, benchmarks, autoplay) only touches the disk when told where.
    if (options_.headless && options_.dataDir.empty()) {
        Prefs::use(PrefsStore::inMemory());
        DataFiles::use({});
        return;
    }
    const std::string dir = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
    DataFiles::use(dir);                 // the ghost runs, beside progress.db
    auto store = PrefsStore::open(dir);  // says itself what it found
    // Playing on would show older progress as all there is, and save over the newer.
    if (!store->refusal().empty()) throw LaunchError(store->refusal());
    game::ProgressRepair::run(*store, dir);
    Prefs::use(std::move(store));
}

void GameSession::startServices() {
    ProjectSettings& project = runtime_->project();
    if (!options_.adsMode.empty()) project.set("ads.mode", "\"" + options_.adsMode + "\"");
    // Nobody is there to close the ad screen of a headless run, nor of a game driving itself.
    if (options_.headless || options_.autoplay) project.set("ads.autoClose", "true");
    AdService::init(AdSettings::fromProject(project));
    runtime_->addSubsystem<AdSystem>();
    runtime_->addSubsystem<AudioSubsystem>(options_.headless ? AudioBackend::Null : AudioBackend::OpenAL);
    runtime_->addSubsystem<NotificationSystem>(NotificationSink::forFrontEnd(!options_.headless));
}

void GameSession::beforeFrame() {
    if (timeline_) timeline_->apply(runtime_->clock().frameCount, *input_);
}

InputTimeline GameSession::takeTimelineEntries(const std::function<bool(const TimelineEntry&)>& which) {
    if (!timeline_) return {};
    std::vector<TimelineEntry> taken, kept;
    for (const TimelineEntry& e : timeline_->entries())
        (which(e) ? taken : kept).push_back(e);
    timeline_ = InputTimeline(std::move(kept));
    return InputTimeline(std::move(taken));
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
