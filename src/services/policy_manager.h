#pragma once
// The consent to the privacy policy, asked in the first scene before any other loads. Once the
// player has accepted it ("PrivacyPolicyAccepted" = 1) the scene moves on at once at every
// start; until then the game's scenes never load, and the back key leaves the application.
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "services/policy_view.h"

#include <optional>

namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine

namespace KTools {
class KTextSource;
}

class PolicyManager final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "PolicyManager";
    static constexpr const char* PREFS_KEY = "PrivacyPolicyAccepted";

    engine::Ref<KTools::KTextSource> textSource;
    engine::Ref<PolicyView> view;
    PolicyViewOrientation viewOrientation = PolicyViewOrientation::Portrait;

    /// The stored acceptance (cached after the first read).
    bool IsAccepted();
    /// Stores the acceptance and loads the next scene.
    void Accept();
    /// The consent is on screen, waiting for the player.
    bool IsAsking() const { return !m_leaving; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    std::optional<bool> m_accepted;
    bool m_leaving = false;
};
