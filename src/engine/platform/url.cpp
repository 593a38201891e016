/*
 * Hands an http(s) address to the installed opener and remembers each accepted one, even when
 * nothing can open it.
 */
#include "engine/platform/url.h"

#include "engine/core/log.h"

namespace engine {

bool Url::IsWebAddress(const std::string& address) {
    const auto starts = [&](const char* prefix) { return address.rfind(prefix, 0) == 0; };
    if (!starts("https://") && !starts("http://")) return false;
    // Unsigned, so the bytes of UTF-8 letters do not count as control characters.
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

bool Url::Open(const std::string& address) {
    if (!IsWebAddress(address)) {
        Log::Warning("Url: refusing to open '{}': only http(s) addresses are opened", address);
        return false;
    }
    s_last = address;
    return s_opener ? s_opener(address) : false;
}

}  // namespace engine
