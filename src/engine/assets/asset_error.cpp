/*
 * Builds the message as file, field, problem, leaving out the field part when it is empty.
 */
#include "engine/assets/asset_error.h"

namespace engine {

AssetError::AssetError(const std::string& file, const std::string& field, const std::string& problem)
    : std::runtime_error(file + (field.empty() ? "" : ": " + field) + ": " + problem), m_file(file), m_field(field) {}

}  // namespace engine
