/*
 * Finds the scene's controller, hands out its game-service client, and drives that client from the
 * component's Start and Update.
 */
#include "services/social_controller.h"

#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/scene/scene.h"

SocialController* SocialController::Instance() {
    static engine::Ref<SocialController> cached;
    // The cached reference serves until its object is gone or about to be destroyed; then the
    // active scene is searched again, and a search that found nothing is repeated on the next
    // call.
    if (SocialController* live = cached.Get(); live && !live->isDestroyPending()) return live;
    engine::Scene* scene = engine::Scene::Active();
    cached = scene ? scene->FindObjectOfType<SocialController>() : nullptr;
    return cached.Get();
}

ISocial* SocialController::Social() {
    SocialController* controller = Instance();
    return controller ? &controller->PlatformSpecific() : nullptr;
}

void SocialController::Start() {
    socialLocal->needDebugLog = needDebugLog;
    socialLocal->Start();
}

void SocialController::Update() {
    if (socialLocal->UpdateAuthStateEveryFrame()) socialLocal->PollAuthState();
}

void SocialController::Load(const engine::ConfigReader& r, engine::TemplateContext&) { r.Field("needDebugLog", needDebugLog); }
