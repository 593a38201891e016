/*
 * Passes typed reads and writes straight to engine::Prefs, keeping no state of its own. The
 * header's templates call AssertType first and then pick the int, float or string accessor. A bool
 * has no accessor here because it travels through GetInt and SetInt.
 */
#include "core/player_prefs_utility.h"

#include "engine/platform/prefs.h"

#include <stdexcept>

namespace Murlo {

// Compares runtime type identities, so const int passes as int while double or long throws;
// typeName serves only the message.
void PlayerPrefsUtility::AssertType(const std::type_info& type, const std::string& typeName) {
    if (type == BOOL || type == INT || type == FLOAT || type == STRING) return;
    throw std::invalid_argument("PlayerPrefs for type " + typeName +
                                " are NOT SUPPORTED. Feel free to fix this issue by improving the PlayerPrefsUtility.");
}

bool PlayerPrefsUtility::HasKey(std::string_view key) { return engine::Prefs::HasKey(key); }
int PlayerPrefsUtility::GetInt(std::string_view key, int d) { return engine::Prefs::GetInt(key, d); }
float PlayerPrefsUtility::GetFloat(std::string_view key, float d) { return engine::Prefs::GetFloat(key, d); }
std::string PlayerPrefsUtility::GetString(std::string_view key, const std::string& d) {
    return engine::Prefs::GetString(key, d);
}
void PlayerPrefsUtility::SetInt(std::string_view key, int v) { engine::Prefs::SetInt(key, v); }
void PlayerPrefsUtility::SetFloat(std::string_view key, float v) { engine::Prefs::SetFloat(key, v); }
void PlayerPrefsUtility::SetString(std::string_view key, const std::string& v) { engine::Prefs::SetString(key, v); }

}  // namespace Murlo
