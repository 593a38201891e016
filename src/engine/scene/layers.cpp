/*
 * Keeps one table of layer names, built on first use and shared by all lookups. Names resolve by
 * linear search, so if two layers share a name the lower index wins.
 */
#include "engine/scene/layers.h"

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

bool Layers::Define(int index, std::string name) {
    if (index < 0 || index >= kCount) return false;
    Names()[static_cast<std::size_t>(index)] = std::move(name);
    return true;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this an empty name would match the first of
    // them, initially layer 3.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (Names()[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int index) {
    static const std::string none;
    if (index < 0 || index >= kCount) return none;
    return Names()[static_cast<std::size_t>(index)];
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    // With the initial names, "Water" (4) and "UI" (5) give 0x10 | 0x20 = 0x30.
    std::uint32_t mask = 0;
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

}  // namespace engine
