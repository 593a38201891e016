#pragma once
#include "engine/core/event.h"
// Sets the text of the label it sits on, once, when it starts: either the text of `code`, or
// `code` itself used as a template whose placeholders the substitutes fill with looked-up texts
// or with the current value of a registered special ("%coins_for_reward%").
//
// The label is reached through a writer: the UI layer installs one (SetLabelWriter) that finds a
// rich-text label, else a plain one, on the object and sets it. A label with neither is left alone.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ConfigReader;
class GameObject;
class TemplateContext;
}  // namespace engine

namespace KTools {

class KTextSource;

class KLocalizeMe : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "KLocalizeMe";

    struct Substitute {
        /// The text to replace in the template.
        std::string code;
        /// A key to look up, or the name of a registered special.
        std::string result;

        using SpecialFunction = std::function<std::string()>;
        /// Registers a special under `match`; an empty function removes it.
        static void RegisterSpecial(const std::string& match, SpecialFunction funcReplace);
        static bool IsSpecial(const std::string& match);
        /// Replaces every occurrence of `code` in input. textSource may be null (the main table).
        std::string Apply(KTextSource* textSource, const std::string& input) const;
        void Read(engine::ConfigReader& r);
    };

    /// Sets a label's text on an object; false when the object has no label.
    using LabelWriter = std::function<bool(engine::GameObject& object, const std::string& text)>;
    static void SetLabelWriter(LabelWriter writer);

    /// Empty: the main table.
    engine::Ref<KTextSource> textSource;
    std::string code;
    std::vector<Substitute> substitutes;

    /// Sends this label's text somewhere other than the installed writer (tests, custom labels).
    void SetTextTarget(std::function<void(const std::string&)> target) { m_target = std::move(target); }
    /// The text this label was given, for inspection.
    const std::string& text() const { return m_text; }

    /// Computes and sets the text; runs once, further calls do nothing.
    void Init();
    /// Computes and sets the text again (the language changed).
    void Refresh();
    /// Sets the text, and again whenever the player picks another language.
    void Start() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    std::function<void(const std::string&)> m_target;
    std::string m_text;
    bool m_done = false;
    engine::Subscription m_languageChanged;
};

}  // namespace KTools
