/*
 * Hands the toolkit's component types to RegisterComponent one after another, so that templates
 * can use them; a type added to this list becomes available together with the rest.
 */
#include "engine/ui/ui_components.h"

#include "engine/assets/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {

void RegisterUiComponents() {
    RegisterComponent<Canvas>();
    RegisterComponent<RectTransform>();
    RegisterComponent<CanvasGroup>();
    RegisterComponent<Image>();
    RegisterComponent<Text>();
    RegisterComponent<Button>();
    RegisterComponent<InputField>();
}

}  // namespace engine::ui
