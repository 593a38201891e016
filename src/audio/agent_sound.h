#pragma once
// The sounds of a pig (eat, coin, clone, hit, booster), played from sources on its body. For now
// it counts what was asked of it; the sources, mute handling and clips come with the audio.
#include "engine/scene/component.h"

#include <array>

class AgentSound : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AgentSound";

    enum class Sound : int { Eat = 0, Coin = 1, Clone = 2, Hit = 3, Booster = 4 };

    void Play(Sound sound);
    int PlayedCount(Sound sound) const { return m_played[static_cast<std::size_t>(sound)]; }

private:
    std::array<int, 5> m_played{};
};
