/*
 * Stands in for a GPU back end by running the frame planner and drawing nothing. Meshes are kept
 * in a table because the planner reads them, while textures are reduced to a counter. Each render
 * overwrites the one stored plan, and the frame stats are read from there.
 */
#include "platform/render/null/NullRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/FramePlanner.h"
#include "platform/render/MeshTable.h"
#include "platform/render/TextSource.h"

namespace sc {

namespace {

// Text sized roughly like the real font (average advance 0.6 em, line height 1.2 em), all on one
// stand-in texture, since nothing is drawn.
class NullTextSource final : public TextSource {
  public:
    TextTexture text(std::string_view text, int pixelSize, bool, TextAlignH) override {
        int lines = 1, longest = 0, current = 0;
        for (char c : text) {
            if (c == '\n') {
                ++lines;
                current = 0;
                continue;
            }
            // Count UTF-8 lead bytes only.
            if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) longest = std::max(longest, ++current);
        }
        const float em = static_cast<float>(pixelSize);
        return {TextureHandle{0xFFFFFFFFu}, std::max(1, static_cast<int>(std::lround(0.6f * em * longest))),
                static_cast<int>(std::lround(1.2f * em * lines))};
    }
};

}  // namespace

struct NullRenderer::State {
    MeshTable meshes;
    std::uint32_t textures = 0;
    FramePlanner planner;
    FramePlan plan;
    NullTextSource text;
};

NullRenderer::NullRenderer() : state_(std::make_unique<State>()) {
    state_->planner.setStatsOnly(true);
}
// Defined here because unique_ptr can only delete State where the type is complete.
NullRenderer::~NullRenderer() = default;

MeshHandle NullRenderer::addMesh(const MeshData& mesh) {
    return state_->meshes.add(mesh);
}
TextureHandle NullRenderer::addTexture(const Bitmap&) {
    // Counting up before use makes the first handle 1. Releasing a texture does nothing, so
    // numbers are not handed out again.
    return TextureHandle{++state_->textures};
}
void NullRenderer::releaseMesh(MeshHandle mesh) {
    state_->meshes.remove(mesh);
}
void NullRenderer::releaseTexture(TextureHandle) {}

void NullRenderer::render(const RenderList& list, int widthPx, int heightPx) {
    state_->planner.plan(list, widthPx, heightPx, state_->meshes, &state_->text, state_->plan);
}

FrameStats NullRenderer::lastFrameStats() const {
    return state_->plan.stats;
}

}  // namespace sc
