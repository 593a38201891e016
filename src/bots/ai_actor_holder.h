#pragma once
// The logic components of a bot's actor object, so the match loader can wire actor and body
// together without searching: the pig's movement, spawn obstacle, eater and nickname (what
// every pig's actor holds) and the bot's controller.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine
class BotControl;
class BotFood;
class BotMovement;
class BotNickname;
class SpawnObstacle;

class AiActorHolder final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AiActorHolder";

    engine::Ref<BotMovement> movement;
    engine::Ref<SpawnObstacle> obstacle;
    engine::Ref<BotFood> food;
    engine::Ref<BotNickname> nickname;
    engine::Ref<BotControl> control;

    /// Every field is an optional reference of the same name.
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
