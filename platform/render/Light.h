#pragma once
// A light source. A directional light shines along its object's forward (+z) axis; only the
// first active one is used (the sun). Point lights reach `range` world units.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sc {

enum class LightType { Directional, Point };

class Light : public Component {
  public:
    // Not `type`: that key names the component in scene files.
    LightType lightType = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;  // the game dims and flashes it
    float range = 10.0f;     // world units, point lights

    static void Reflect(TypeBuilder<Light>& t) {
        t.field("lightType", &Light::lightType)
            .field("color", &Light::color)
            .field("intensity", &Light::intensity)
            .field("range", &Light::range);
    }
};

}  // namespace sc
