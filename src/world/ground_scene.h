#pragma once
// A scene with nothing but a generated ground, for looking at it (`--scene ground`).
#include "config/biom.h"

namespace engine {
class Scene;
}
class GroundAligner;

/// Registers the components it needs, then adds to the scene a world root with a WorldTwister and
/// the generator of that kind, and generates the biome's ground (Classic or BattleRoyale rules,
/// outside the end game). Throws engine::AssetError when the generator template cannot be loaded.
GroundAligner& BuildGround(engine::Scene& scene, Biom biom, bool battleRoyale);

/// BuildGround plus a sun, the biome's sky and an orthographic camera looking down at the middle
/// of the field at the gameplay angle.
void BuildGroundScene(engine::Scene& scene, Biom biom, bool battleRoyale);
