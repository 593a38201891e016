#pragma once
#include <stdexcept>
#include <string>

namespace engine {

/// Bad content: a missing or malformed asset, template or field. The message names the file and,
/// where there is one, the field ("data/Data/ConfigFood.json: bioms[2].units[0].mass: expected an
/// integer").
class AssetError : public std::runtime_error {
public:
    AssetError(const std::string& file, const std::string& field, const std::string& problem);
    const std::string& file() const { return m_file; }
    const std::string& field() const { return m_field; }

private:
    std::string m_file;
    std::string m_field;
};

}  // namespace engine
