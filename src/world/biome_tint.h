#pragma once
// Recolours named model parts of a tile for one biome, so that biomes sharing a tile set (the
// suburb uses the farm's) still look their own.
#include "config/biom.h"

#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine

class BiomeTint final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "BiomeTint";

    struct Tint {
        Biom biom = Biom::Undefined;
        std::string part;
        engine::Color color;
        void Read(engine::ConfigReader& r);
    };
    std::vector<Tint> tints;

    /// Recolours the parts of every Model in this object's hierarchy that have a tint for biom.
    void Apply(Biom biom);

    /// Fields: tints [{biom, part, color}].
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
