/*
 * Each frame's end gathers the scene into one shared draw list, lets the contributors add to it,
 * and passes it to the renderer. The mesh and texture caches work on that same renderer. With
 * collecting switched off, contributors are told the frame was skipped and nothing is drawn.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/display/Display.h"
#include "platform/render/null/NullRenderer.h"

namespace sc {

namespace {

std::unique_ptr<Renderer> orNull(std::unique_ptr<Renderer> renderer) {
    if (renderer) return renderer;
    return std::make_unique<NullRenderer>();
}

}  // namespace

// Both caches bind to the renderer here, so a null argument is replaced before it is dereferenced,
// and renderer_ must stay declared ahead of them.
RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer)
    : renderer_(orNull(std::move(renderer))), meshes_(*renderer_), textures_(*renderer_) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::addContributor(RenderContributor& contributor) {
    if (!hasContributor(contributor)) contributors_.push_back(&contributor);
}

void RenderSystem::removeContributor(RenderContributor& contributor) {
    std::erase(contributors_, &contributor);
}

bool RenderSystem::hasContributor(const RenderContributor& contributor) const {
    return std::find(contributors_.begin(), contributors_.end(), &contributor) != contributors_.end();
}

const RenderList& RenderSystem::collect(Runtime& runtime) {
    collector_.collect(runtime, list_, meshes_, textures_);
    for (RenderContributor* c : contributors_)
        c->collect(runtime, list_, textures_);
    return list_;
}

void RenderSystem::endFrame(Runtime& runtime) {
    if (!collectsEveryFrame_) {
        for (RenderContributor* c : contributors_)
            c->frameNotCollected();
        return;
    }
    collect(runtime);
    renderer_->render(list_, Display::screenWidth(), Display::screenHeight());
}

}  // namespace sc
