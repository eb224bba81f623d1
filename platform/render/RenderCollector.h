#pragma once
// Fills a RenderList from the live renderers of the scene (active objects, enabled components,
// hierarchy order), taken from the runtime's class index rather than a walk over every object:
// cameras in depth order, the sun and point lights, mesh and sprite draws, lines and particles.
// Scratch storage is kept between frames, so a steady scene allocates nothing.
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderList.h"

namespace sc {

class Runtime;
class MeshCache;
class TextureLibrary;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
class MeshRenderer;
class Light;

class RenderCollector {
  public:
    void collect(Runtime& runtime, RenderList& list, MeshCache& meshes, TextureLibrary& textures);

  private:
    void addMesh(MeshRenderer& renderer);
    void addSprite(SpriteRenderer& sprite);
    void addLine(const LineRenderer& line);
    void addParticles(const ParticleSystem& system);
    void addLight(const Light& light);

    RenderList* list_ = nullptr;
    MeshCache* meshes_ = nullptr;
    TextureLibrary* textures_ = nullptr;
    bool haveSun_ = false;
    std::vector<std::pair<float, CameraView>> cameras_;
    std::vector<Vec3> points_;
    std::vector<Particle> particles_;
};

}  // namespace sc
