#pragma once
// What the window controller asks of particular windows, without knowing their classes (the
// screens sit above the framework): the countdown screen pauses while the exit popup is open, the
// main menu checks its offers, the gameplay screen restarts the level music when the player
// continues after the continue offer.
#include <functional>

class IPausableCountdown {
public:
    virtual ~IPausableCountdown() = default;
    virtual void HandlePause(bool isPaused) = 0;
};

class IMenuPopupCheck {
public:
    virtual ~IMenuPopupCheck() = default;
    virtual void CheckPopups() = 0;
};

class ILevelMusicPlayer {
public:
    virtual ~ILevelMusicPlayer() = default;
    virtual void PlayLevelMusic() = 0;
};

class IContinueOffer {
public:
    virtual ~IContinueOffer() = default;
    virtual void SetOnContinue(std::function<void()> action) = 0;
};
