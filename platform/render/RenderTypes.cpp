/*
 * Makes the render components, and the enums and structs their fields use, known to the registry
 * under fixed names. It runs from value types to components, then hooks the texture catalog into
 * the registry's reset. Calling it again is allowed.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/Component.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCatalog.h"

namespace sc {

void registerRenderTypes() {
    // Enumerations and structures first: a field's type is looked up once, when first used.
    registerEnum<MeshShapeKind>(
        "MeshShapeKind",
        {{"Box", 0}, {"Cylinder", 1}, {"Sphere", 2}, {"Wedge", 3}, {"Quad", 4}, {"Extruded", 5}});
    // Each pair ties a name to a number within its own enum, so the same name may differ between
    // enums: "Sphere" is 2 for MeshShapeKind but 1 for ParticleShapeType.
    registerEnum<MeshAxis>("MeshAxis", {{"X", 0}, {"Y", 1}, {"Z", 2}});
    registerEnum<CameraClearFlags>("CameraClearFlags", {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}});
    registerEnum<LightType>("LightType", {{"Directional", 0}, {"Point", 1}});
    registerEnum<LineTextureMode>("LineTextureMode", {{"Stretch", 0}, {"Tile", 1}});
    registerEnum<ParticleShapeType>("ParticleShapeType", {{"Cone", 0}, {"Sphere", 1}});
    registerEnum<ParticleSimulationSpace>("ParticleSimulationSpace", {{"Local", 0}, {"World", 1}});
    registerEnum<AnimationProperty>("AnimationProperty",
                                    {{"LocalPosition", 0}, {"LocalRotation", 1}, {"LocalScale", 2}});

    // The registered name need not match the C++ type: SceneMaterial goes by "Material".
    registerStruct<SceneMaterial>("Material");
    registerStruct<MeshShape>("MeshShape");
    registerStruct<ParticleBurst>("ParticleBurst");
    registerStruct<ParticleShape>("ParticleShape");
    registerStruct<AnimationKey>("AnimationKey");
    registerStruct<AnimationTrack>("AnimationTrack");
    registerStruct<AnimationClipData>("AnimationClipData");

    registerComponent<Camera>("Camera");
    registerComponent<MeshRenderer>("MeshRenderer");
    registerComponent<SpriteRenderer>("SpriteRenderer");
    registerComponent<Light>("Light");
    registerComponent<LineRenderer>("LineRenderer");
    registerComponent<ParticleSystem>("ParticleSystem");
    registerComponent<Animation>("Animation");

    // A function-local static is initialised once, on the first call, so repeated registration
    // does not stack up further reset hooks.
    static const bool resetAdded = [] {
        Registry::addReset([] { TextureCatalog::reset(); });
        return true;
    }();
    (void)resetAdded;
}

}  // namespace sc
