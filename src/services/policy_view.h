#pragma once
// The privacy-policy consent screen: two layouts of one window (landscape and portrait), one of
// them chosen by the window's shape, a header, the consent text with a link to the policy, an OK
// button, and a fade-in over the whole screen.
//
// The link in the text carries the policy's address, but a click on it opens the address the
// game is configured with (ExternalLinksManager), never whatever the text says.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <functional>
#include <string>

namespace engine {
class ConfigReader;
class TemplateContext;

namespace ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

namespace KTools {
class KTextSource;
}

enum class PolicyViewOrientation : int { Landscape = 0, Portrait = 1 };

/// One layout of the consent window.
class PolicyWindow final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "PolicyWindow";

    engine::Ref<engine::ui::Text> headerText;
    engine::Ref<engine::ui::Text> mainText;
    engine::Ref<engine::ui::Button> okButton;
    engine::Ref<engine::ui::Text> okText;

    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};

class PolicyView final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "PolicyView";
    static constexpr const char* LINK_COLOR = "#0099ff";

    engine::Ref<PolicyWindow> windowLandscape;
    engine::Ref<PolicyWindow> windowPortrait;
    engine::Ref<engine::ui::CanvasGroup> transitionCanvas;
    /// Seconds of the fade-in.
    float transitionsDuration = 0.5f;
    /// Raised by the OK button.
    std::function<void()> OnUserAcceptsPolicy;

    /// The orientation a window of that size shows.
    static PolicyViewOrientation OrientationOf(int width, int height);
    /// The consent text: the main text and the link, in the order the language reads them
    /// (Korean puts the link first with a space, Japanese puts it first with none).
    static std::string ComposeMainText(const std::string& language, const std::string& mainText,
                                       const std::string& linkText, const std::string& address);

    /// Shows the window of `orientation` (hiding the other) and fills it from `texts`.
    void Init(KTools::KTextSource& texts, PolicyViewOrientation orientation, const std::string& policyAddress);
    PolicyWindow* window() const { return m_window.Get(); }

    void Update() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    engine::Ref<PolicyWindow> m_window;
    engine::SubscriptionBag m_subscriptions;
};
