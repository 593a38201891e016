#pragma once
// Private to engine/physics: the layer collision matrix as the worlds read it.
#include <cstdint>

namespace engine {

std::uint32_t CollisionMaskOfLayer(int layer);
/// Increases whenever the matrix changes, so worlds know to rebuild their pairs.
std::uint64_t LayerMatrixVersion();

}  // namespace engine
