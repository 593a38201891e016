/*
 * Gives each new texture an id from an atomic counter.
 */
#include "engine/render/material.h"

#include <atomic>

namespace engine {

Texture::Texture() {
    static std::atomic<std::uint32_t> next{1};
    id = next++;
}

}  // namespace engine
