#pragma once
// Opens an address in the player's browser. The window backend installs how (SDL_OpenURL); with
// none (headless runs, tests) nothing opens and the request is only remembered. Callers pass only
// addresses from the game's configuration, never text from outside, and only http(s) addresses
// are accepted, so a link cannot start a program or open a local file.
#include <functional>
#include <string>

namespace engine {

class Url {
public:
    using Opener = std::function<bool(const std::string& address)>;

    /// False when the address is not http(s) or could not be opened.
    static bool Open(const std::string& address);
    static bool IsWebAddress(const std::string& address);
    static void SetOpener(Opener opener) { s_opener = std::move(opener); }
    /// The last address asked for (tests, headless runs).
    static const std::string& lastRequested() { return s_last; }

private:
    static inline Opener s_opener;
    static inline std::string s_last;
};

}  // namespace engine
