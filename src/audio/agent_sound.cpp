#include "audio/agent_sound.h"

void AgentSound::Play(Sound sound) {
    const auto index = static_cast<std::size_t>(sound);
    if (index < m_played.size()) ++m_played[index];
}
