#pragma once
// Hands out the game-service implementation of this platform: the local game-service client.
#include "engine/scene/component.h"
#include "services/game_service_client.h"

#include <memory>

namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine

class SocialController final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "SocialController";

    /// The live controller, found in the scene on first use; nullptr when there is none.
    static SocialController* Instance();
    /// The service of the live controller; nullptr without one (scenes with no game service).
    static ISocial* Social();

    std::unique_ptr<GameServiceClient> socialLocal = std::make_unique<GameServiceClient>();
    bool needDebugLog = false;

    ISocial& PlatformSpecific() { return *socialLocal; }
    GameServiceClient& client() { return *socialLocal; }

    void Start() override;
    void Update() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
