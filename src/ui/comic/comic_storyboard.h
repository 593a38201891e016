#pragma once
// The pages of the comic, played while its animation is in one of the language versions' states:
// one panel every panelSeconds, each fading in over the last, with its caption from the comic's
// text table in that version's language. The drawings inside a panel move by ComicMotion.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class ConfigReader;
class GameObject;
class TemplateContext;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine
namespace KTools {
class KTextSource;
}

class ComicStoryboard final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ComicStoryboard";

    struct Version {
        std::string state;     // the animator state that plays it
        std::string language;  // the captions' language code
        void Read(engine::ConfigReader& r);
    };

    engine::Ref<engine::Animator> animator;
    std::vector<Version> versions;
    std::vector<engine::Ref<engine::GameObject>> panels;
    std::vector<engine::Ref<engine::ui::Text>> captions;
    std::vector<std::string> captionKeys;
    engine::Ref<KTools::KTextSource> textSource;
    float panelSeconds = 4.0f;
    float fadeSeconds = 0.4f;

    /// The panel shown now, -1 before the comic starts.
    int currentPanel() const { return m_panel; }
    /// The captions' language, empty before the comic starts.
    const std::string& captionLanguage() const { return m_language; }

    void Start() override;
    void Update() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void ShowPanel(int index);
    void FillCaptions(const std::string& language);

    int m_panel = -1;
    float m_panelStart = 0.0f;
    std::string m_language;
};
