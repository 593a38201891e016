#pragma once

namespace engine::ui {

/// Makes Canvas, RectTransform, CanvasGroup, Image, Text, Button and InputField available to
/// templates. Safe to call more than once.
void RegisterUiComponents();

}  // namespace engine::ui
