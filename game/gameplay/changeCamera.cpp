#include "game/gameplay/changeCamera.h"

#include "game/gameplay/gamePlayHandler.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void changeCamera::Start() {
    if (auto* mesh = GetComponent<sc::MeshRenderer>()) mesh->setEnabled(false);
}

void changeCamera::OnTriggerEnter2D(sc::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (auto* box = GetComponent<sc::BoxCollider2D>()) box->setEnabled(false);
    gameObject().SetActive(false);  // fires once
    gamePlayHandler* level = gamePlayHandler::Instance();
    if (!level) return;
    if (level->camObj) {
        if (auto* camera = level->camObj->GetComponent<sc::Camera>()) camera->setEnabled(false);
    }
    // The second camera's follower takes its offset on its first frame, from where it stands now.
    if (level->camera2) level->camera2->SetActive(true);
}

}  // namespace game
