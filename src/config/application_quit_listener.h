#pragma once
#include "engine/scene/component.h"

/// Forgets the cached configuration assets when the application quits.
class ApplicationQuitListener : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ApplicationQuitListener";
    void OnApplicationQuit() override;
};
