#pragma once
// Ends the comic when its animation leaves the state this behaviour watches (the last state of
// a language version), as a player who watched to the end expects.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class ConfigReader;
class TemplateContext;
}  // namespace engine

class EndComics final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "EndComics";

    engine::Ref<engine::Animator> animator;
    /// The states whose end is the comic's end.
    std::vector<std::string> states;

    void LateUpdate() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    bool m_inState = false;
};
