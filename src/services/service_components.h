#pragma once
/// Registers the service components (analytics, notifications, rating, links, game service) for
/// templates and scenes.
void RegisterServiceComponents();
