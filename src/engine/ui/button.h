#pragma once
// A clickable control. It tints its target graphic by state (normal, highlighted while the
// pointer is over it, pressed, disabled) and raises onClick on a click while interactable, both
// by its own flag and by every canvas group above it.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_interfaces.h"

namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine

namespace engine::ui {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    /// Seconds of unscaled time for a change of tint; 0 is instant.
    float fadeDuration = 0.1f;
};

enum class SelectableState { Normal, Highlighted, Pressed, Disabled };

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    static constexpr const char* kTypeName = "Button";

    bool interactable = true;
    ColorBlock colors;
    /// Tinted by state; the Image on the same object unless set.
    Ref<Graphic> targetGraphic;
    Event<> onClick;

    /// Own flag and every canvas group above.
    bool IsInteractable() const;
    SelectableState state() const;
    /// Runs the click as a pointer would (keyboard shortcuts, tests).
    void Press();

    void Awake() override;
    void Update() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void Load(const ConfigReader& r, TemplateContext& ctx);

private:
    void ApplyTint(bool instant);

    bool m_pointerDown = false;
    bool m_pointerInside = false;
    Color m_tint = Color::White();
    mutable GroupChain m_groups;  // the canvas groups above it, for its state every frame
};

}  // namespace engine::ui
