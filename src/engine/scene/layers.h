#pragma once
// The 32 object layers and their names, in one table. The engine names a few; the game names the
// rest at start-up (or from its layer table in data).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    /// Gives layer `index` (0..31) a name. Returns false for an index out of range.
    static bool Define(int index, std::string name);
    /// The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int index);
    /// Mask of the named layers; unknown names are skipped.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t kAll = 0xffffffffu;
};

}  // namespace engine
