/*
 * Stores a bot's name and colour and formats them as rich text on request.
 */
#include "bots/bot_name_label.h"

#include "engine/assets/prefab.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {
// Clamping first keeps each channel within two hex digits; 0.5 gives 127.5, rounded to 128,
// printed as 80.
int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

void BotNameLabel::Show(const std::string& name, const engine::Color& nameColor) {
    text = name;
    color = nameColor;
}

std::string BotNameLabel::RichText() const {
    return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}</color>", Channel(color.r), Channel(color.g),
                       Channel(color.b), Channel(color.a), text);
}

void BotNameLabel::Load(const engine::ConfigReader& r, engine::TemplateContext& /*ctx*/) { r.Field("text", text); }
