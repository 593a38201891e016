#pragma once
// A one-line text entry. A press on it gives it focus; while focused it takes the text typed
// this frame (control characters dropped, at most characterLimit characters), Backspace removes
// the last character, Return submits and ends editing, Escape or a press elsewhere ends editing.
// The text shows in textComponent (with markup off, so '<' stays '<') and a blinking caret; the
// placeholder shows while the text is empty.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/event_interfaces.h"

#include <string>

namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine

namespace engine::ui {

class Graphic;
class Text;

class InputField : public Behaviour, public ISelectHandler, public IPointerClickHandler {
public:
    static constexpr const char* kTypeName = "InputField";

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    /// Characters (not bytes); 0 for no limit.
    int characterLimit = 0;
    bool interactable = true;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

    const std::string& text() const { return m_text; }
    /// Sets the text (cut to the limit); raises onValueChanged when it changes.
    void SetText(std::string text);
    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerClick(PointerEventData& data) override;
    bool WantsPointer(const PointerEventData& data) override;
    void Load(const ConfigReader& r, TemplateContext& ctx);

private:
    void Refresh();
    void EndEdit();

    std::string m_text;
    bool m_focused = false;
    float m_blinkStart = 0.0f;
};

}  // namespace engine::ui
