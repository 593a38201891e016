/*
 * Keeps the focus, text and caret of a one-line entry in step. Focus arrives through
 * ActivateInputField or OnSelect; while it lasts, Update edits a copy of the text and hands it to
 * SetText, which cuts it to the limit and tells listeners. Both ways out, DeactivateInputField and
 * OnDeselect, pass through EndEdit. Refresh copies the state to the linked text and placeholder.
 */
#include "engine/ui/input_field.h"

#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"

#include <cmath>

namespace engine::ui {
namespace {
constexpr float kBlinkPeriod = 1.06f;

// Counts code points, not bytes, so a multi-byte character is never split. A limit of zero or less
// means no limit.
std::string Limit(std::string text, int limit) {
    if (limit <= 0) return text;
    std::u32string chars = DecodeUtf8(text);
    if (chars.size() <= static_cast<std::size_t>(limit)) return text;
    chars.resize(static_cast<std::size_t>(limit));
    return EncodeUtf8(chars);
}
}  // namespace

void InputField::SetText(std::string text) {
    text = Limit(std::move(text), characterLimit);
    // Stops on equal text, so a listener that sets the same text again does not loop.
    if (text == m_text) return;
    m_text = std::move(text);
    Refresh();
    onValueChanged.Invoke(m_text);
}

void InputField::ActivateInputField() {
    if (m_focused || !interactable) return;
    m_focused = true;
    m_blinkStart = Time::unscaledTime();
    // m_focused is already true, so an OnSelect reached through this call changes nothing.
    scene().Service<EventSystem>().SetSelected(&gameObject());
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Clears m_focused before the selection is dropped, so an OnDeselect that follows cannot raise
    // onEndEdit a second time.
    EndEdit();
    EventSystem* events = scene().FindService<EventSystem>();
    if (events && events->currentSelected() == &gameObject()) events->SetSelected(nullptr);
}

void InputField::EndEdit() {
    m_focused = false;
    Refresh();
    onEndEdit.Invoke(m_text);
}

void InputField::Awake() {
    if (Text* t = textComponent.Get()) t->richText = false;
    Refresh();
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnSelect() {
    if (!interactable || !CanvasGroup::StateAt(gameObject()).interactable) return;
    if (!m_focused) {
        m_focused = true;
        m_blinkStart = Time::unscaledTime();
        Refresh();
    }
}

void InputField::OnDeselect() {
    if (m_focused) EndEdit();
}

void InputField::OnPointerClick(PointerEventData&) {}

bool InputField::WantsPointer(const PointerEventData&) { return interactable; }

void InputField::Update() {
    if (!m_focused) return;
    std::string text = m_text;
    bool changed = false;
    // Backspace goes first: at the limit it makes room for a character typed in the same frame.
    if (Input::GetKeyDown(KeyCode::Backspace)) changed |= PopLastCodepoint(text);
    for (char32_t c : DecodeUtf8(Input::inputString())) {
        if (c < 0x20 || c == 0x7F || c == 0xFFFD) continue;
        if (characterLimit > 0 && CodepointCount(text) >= static_cast<std::size_t>(characterLimit)) break;
        AppendUtf8(text, c);
        changed = true;
    }
    if (changed) SetText(std::move(text));
    if (Input::GetKeyDown(KeyCode::Return)) {
        // SetText has already run, so onSubmit sees this frame's characters; onEndEdit comes after
        // it.
        onSubmit.Invoke(m_text);
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        return;
    }
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) {
        t->SetText(m_text);
        // Visible for the first half of each period (0.53 of 1.06), counted from gaining focus, so
        // the caret shows at once.
        t->showCaret = m_focused && std::fmod(Time::unscaledTime() - m_blinkStart, kBlinkPeriod) < kBlinkPeriod * 0.5f;
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(m_text.empty());
}

void InputField::Load(const ConfigReader& r, TemplateContext& ctx) {
    r.Field("text", m_text);
    r.Field("characterLimit", characterLimit);
    r.Field("interactable", interactable);
    // Cut only after both fields are read, and without raising onValueChanged.
    m_text = Limit(m_text, characterLimit);
    ctx.Reference(r, "textComponent", textComponent);
    ctx.Reference(r, "placeholder", placeholder);
}

}  // namespace engine::ui
