/*
 * Turns the scene's live components into the flat draw data of one frame. collect resets the list,
 * then visits meshes and sprites together, lines, particles, lights and cameras, and sorts the
 * cameras at the end. The add functions resolve mesh and texture names to handles through the
 * caches and append to the list. They rely on the pointers and the sun flag that collect sets
 * first.
 */
#include "platform/render/RenderCollector.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Runtime.h"
#include "platform/core/StableSort.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshCache.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureLibrary.h"

namespace sc {

namespace {

Material toMaterial(const SceneMaterial& m, TextureLibrary& textures, TextureSlot& slot) {
    Material out;
    out.color = m.color;
    out.texture = textures.handleFor(m.texture, slot);
    out.textureOffset = m.textureOffset;
    out.textureScale = m.textureScale;
    out.emissive = m.emissive;
    out.unlit = m.unlit;
    return out;
}

// A unit quad the sprites scale to their size.
MeshShape unitQuad() {
    MeshShape shape;
    shape.kind = MeshShapeKind::Quad;
    shape.size = Vec3(1.0f, 1.0f, 0.0f);
    return shape;
}

// The live components of one renderer class, in hierarchy order.
template <class T>
const std::vector<Component*>& liveList(Runtime& runtime) {
    // Returned by reference when the class is not in the registry, so it has to outlive the call.
    static const std::vector<Component*> none;
    const TypeInfo* type = Registry::find<T>();
    return type ? runtime.componentsOfClass(*type) : none;
}

template <class T, class F>
void forEachLive(const std::vector<Component*>& list, F&& f) {
    // The cast is unchecked: T must be the class the list was fetched for.
    for (Component* c : list) {
        if (c->isActiveAndEnabled()) f(static_cast<T&>(*c));
    }
}

}  // namespace

void RenderCollector::collect(Runtime& runtime, RenderList& list, MeshCache& meshes,
                              TextureLibrary& textures) {
    list_ = &list;
    meshes_ = &meshes;
    textures_ = &textures;
    list.clear();
    // RenderList::clear keeps the lighting, so last frame's sun and point lights are reset here. A
    // scene without a directional light gets the default sun; the ambient colour is left alone.
    list.lighting.sun = DirectionalLight{};
    list.lighting.pointLights.clear();
    haveSun_ = false;
    cameras_.clear();

    // Meshes and sprites share the draw list: merged so that it keeps the hierarchy's order.
    const std::vector<Component*>& meshList = liveList<MeshRenderer>(runtime);
    const std::vector<Component*>& spriteList = liveList<SpriteRenderer>(runtime);
    std::size_t m = 0, s = 0;
    while (true) {
        // Disabled entries are skipped on both sides first, so the comparison below is between two
        // live components. Meshes A and C with sprite B between them in the hierarchy come out as
        // A, B, C.
        while (m < meshList.size() && !meshList[m]->isActiveAndEnabled())
            ++m;
        while (s < spriteList.size() && !spriteList[s]->isActiveAndEnabled())
            ++s;
        if (m == meshList.size() && s == spriteList.size()) break;
        // The bounds are tested before hierarchyBefore, as either list may have run out. With the
        // meshes used up, the remaining sprites go to the else branch.
        if (s == spriteList.size() ||
            (m < meshList.size() && runtime.hierarchyBefore(*meshList[m], *spriteList[s])))
            addMesh(static_cast<MeshRenderer&>(*meshList[m++]));
        else
            addSprite(static_cast<SpriteRenderer&>(*spriteList[s++]));
    }
    forEachLive<LineRenderer>(liveList<LineRenderer>(runtime), [&](LineRenderer& line) { addLine(line); });
    forEachLive<ParticleSystem>(liveList<ParticleSystem>(runtime),
                                [&](ParticleSystem& system) { addParticles(system); });
    forEachLive<Light>(liveList<Light>(runtime), [&](Light& light) { addLight(light); });
    // The depth is stored beside the view for sorting. Depths 0, -1, 0 end up as the -1 camera,
    // then the two at 0 in the order they were found.
    forEachLive<Camera>(liveList<Camera>(runtime),
                        [&](Camera& camera) { cameras_.emplace_back(camera.depth, camera.view()); });

    // By depth, ties in hierarchy order.
    stableSort(cameras_.begin(), cameras_.end(),
               [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, view] : cameras_)
        list.cameras.push_back(view);
}

void RenderCollector::addMesh(MeshRenderer& renderer) {
    const MeshHandle mesh = meshes_->handleFor(renderer.shape, renderer.meshSlot());
    // Resolved before anything is appended, so a renderer without a mesh leaves no blank draw in
    // the list.
    if (!mesh) return;
    MeshDraw& draw = list_->meshes.emplace_back();
    draw.mesh = mesh;
    draw.world = renderer.transform().localToWorld();
    draw.material = toMaterial(renderer.material, *textures_, renderer.textureSlot());
    draw.layer = renderer.gameObject().layer();
}

void RenderCollector::addSprite(SpriteRenderer& sprite) {
    static const MeshShape quad = unitQuad();
    const MeshHandle mesh = meshes_->handleFor(quad, sprite.meshSlot());
    if (!mesh) return;
    MeshDraw& draw = list_->meshes.emplace_back();
    draw.mesh = mesh;
    // The scale is applied before the object's transform, along the sprite's own axes: size 2 x 1
    // makes the unit quad 2 wide, then the object's rotation and scale act on it.
    draw.world = glm::scale(sprite.transform().localToWorld(), Vec3(sprite.size.x, sprite.size.y, 1.0f));
    draw.material.color = sprite.color;
    draw.material.texture = textures_->handleFor(sprite.texture);
    // Sprites keep their colour whatever the lights do, and can be seen from behind.
    draw.material.unlit = true;
    draw.material.doubleSided = true;
    draw.layer = sprite.gameObject().layer();
}

void RenderCollector::addLine(const LineRenderer& line) {
    if (line.positions.size() < 2) return;
    // Emptied but not freed, so its storage serves each line in turn; the list takes its own copy
    // of the points.
    points_.clear();
    line.worldPoints(points_);
    LineDraw style;
    // LineDraw has one width for the whole strip, so a taper is averaged: 0.2 down to 0 is drawn
    // at 0.1.
    style.width = 0.5f * (line.startWidth + line.endWidth);
    style.color = line.material.color;
    style.texture = textures_->handleFor(line.material.texture);
    style.textureOffset = line.material.textureOffset;
    style.textureScale = line.material.textureScale;
    style.textureMode = line.textureMode;
    style.blend = line.material.emissive ? BlendMode::Additive : BlendMode::Alpha;
    style.layer = line.gameObject().layer();
    list_->addLine(points_, style);
}

void RenderCollector::addParticles(const ParticleSystem& system) {
    if (system.particles().empty()) return;
    // Scratch shared by the systems. Positions are converted to world space and colours faded
    // here, so the batch needs nothing more from the system.
    particles_.clear();
    for (const ParticleSystem::Particle& p : system.particles()) {
        Particle& out = particles_.emplace_back();
        out.position = system.worldPosition(p);
        out.size = p.size;
        out.color = system.currentColor(p);
    }
    ParticleBatch style;
    style.texture = textures_->handleFor(system.texture);
    style.blend = system.additive ? BlendMode::Additive : BlendMode::Alpha;
    style.layer = system.gameObject().layer();
    list_->addParticles(particles_, style);
}

void RenderCollector::addLight(const Light& light) {
    if (light.lightType == LightType::Directional) {
        // The first live directional light in hierarchy order becomes the sun; later ones are
        // ignored.
        if (haveSun_) return;
        haveSun_ = true;
        list_->lighting.sun.direction = light.transform().forward();
        list_->lighting.sun.color = light.color;
        list_->lighting.sun.intensity = light.intensity;
        return;
    }
    PointLight& point = list_->lighting.pointLights.emplace_back();
    point.position = light.transform().position();
    point.color = light.color;
    point.intensity = light.intensity;
    point.range = light.range;
}

}  // namespace sc
