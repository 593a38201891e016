#pragma once
// A social network's app-events service counts the game's activations by itself; the game only
// starts it and reports each start as an activation. Our stand-in (LocalAppEvents) writes the
// activation into the local analytics log. While a service's own interface covers the game, game
// time stops; when the game is shown again it gets back the time scale it had.
#include "engine/scene/component.h"

#include <functional>
#include <memory>

class IAppEventsService {
public:
    virtual ~IAppEventsService() = default;
    virtual bool IsInitialized() const = 0;
    /// `onInitialized(success)`; `onVisibility(gameShown)` whenever the service covers or
    /// uncovers the game.
    virtual void Init(std::function<void(bool success)> onInitialized, std::function<void(bool gameShown)> onVisibility) = 0;
    virtual void ActivateApp() = 0;
};

/// Initialises at once and logs "App_Activated" to the local analytics log.
class LocalAppEvents final : public IAppEventsService {
public:
    bool IsInitialized() const override { return m_initialized; }
    void Init(std::function<void(bool)> onInitialized, std::function<void(bool)> onVisibility) override;
    void ActivateApp() override;
    int activations() const { return m_activations; }

private:
    bool m_initialized = false;
    int m_activations = 0;
};

class AppEventsAnalytics final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AppEventsAnalytics";

    /// The service; the local one unless replaced before Start (tests).
    std::shared_ptr<IAppEventsService> service;

    void Start() override;
    /// The visibility action: game time stops while the service covers the game.
    static void OnVisibilityChanged(bool gameShown);
};
