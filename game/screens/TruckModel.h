#pragma once
// A truck's look without its workings, for the menus: the meshes of a truck template (body,
// wheels, guns, lights) copied under this object at the template's own poses and scale, so the
// menu's convoy and the garage show the very trucks the levels drive. The model stands on its
// object's origin: the bottom of its tyres is there, the truck's middle above it. Nothing of the truck's
// controller, physics or sensors comes along; the template is built switched off and dropped.
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"

namespace game {

class TruckModel : public sc::Component {
  public:
    sc::TemplateRef truck;  // "trucks/truck0" .. "trucks/truck4"

    static void Reflect(sc::TypeBuilder<TruckModel>& t) { t.field("truck", &TruckModel::truck); }

    void Awake() override;
};

}  // namespace game
