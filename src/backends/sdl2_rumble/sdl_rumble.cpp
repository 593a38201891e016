/*
 * Plays rumble pulses on the attached game controllers through SDL. Each pulse walks the current
 * device list, so pads that come and go need no tracking. Pads found unopened are opened here and
 * remembered, and Release closes just those.
 */
#include "backends/sdl2_rumble/sdl_rumble.h"

#include "engine/core/log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Maps 0..1 to SDL's 16-bit motor range with rounding: 0.5 gives 32768. The clamp keeps a strength
// above 1 from overflowing the cast.
Uint16 Motor(float strength) { return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f + 0.5f); }

class SdlRumbleBackend final : public HapticsBackend {
public:
    const char* name() const override { return "sdl-rumble"; }

    void Release() override {
        // Past SDL's shutdown the handles are gone already.
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0)
            for (SDL_GameController* controller : m_opened) SDL_GameControllerClose(controller);
        // Emptying the list makes a repeated Release harmless, such as the one from the
        // destructor.
        m_opened.clear();
    }

    bool Rumble(const RumblePulse& pulse) override {
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 || pulse.milliseconds <= 0) return false;
        // One pad that accepts the pulse is enough for success.
        bool played = false;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* controller = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
            // The window opens the pads it sees; one it has not (attached before it looked) is
            // opened here and kept until Release.
            if (!controller) {
                controller = SDL_GameControllerOpen(i);
                if (!controller) continue;
                m_opened.push_back(controller);
            }
            if (!SDL_GameControllerHasRumble(controller)) continue;
            if (SDL_GameControllerRumble(controller, Motor(pulse.low), Motor(pulse.high),
                                         static_cast<Uint32>(pulse.milliseconds)) == 0)
                played = true;
            else if (!m_warned) {
                // Only the first failure is logged, since pulses may come often.
                m_warned = true;
                Log::Warning("haptics: rumble failed on '{}': {}", SDL_GameControllerName(controller), SDL_GetError());
            }
        }
        return played;
    }

    ~SdlRumbleBackend() override { Release(); }

private:
    std::vector<SDL_GameController*> m_opened;
    bool m_warned = false;
};

}  // namespace

std::unique_ptr<HapticsBackend> CreateSdlRumbleBackend() { return std::make_unique<SdlRumbleBackend>(); }

}  // namespace engine
