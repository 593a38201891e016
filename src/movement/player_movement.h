#pragma once
// The player's (and the clone's) movement: a floating joystick under the finger.
//
// When a finger goes down its point becomes the joystick's centre and fills the five-point
// pointer buffer; every frame the newest pointer point replaces the oldest, and the average of
// the five against the centre, in joystick radii, is the stick. A finger further out than one
// radius drags the centre slowly after it. The stick times a speed that grows with the pig's mass
// above its base becomes this frame's displacement. When the clone follows the player's
// controls, touching down and lifting the finger steer it too, from the player's centre.
#include "core/game_mode.h"
#include "engine/core/math.h"
#include "movement/movement_module.h"

#include <cstdint>
#include <deque>

namespace engine {
class GameObject;
}

class PlayerMovement final : public MovementModule {
public:
    static constexpr const char* kTypeName = "PlayerMovement";
    static constexpr int BUFFER_SIZE = 5;
    /// Frame displacement per unit of speed and second.
    static constexpr float OFFSET_SCALE = 40.0f;

    /// Screen pixels to interface units, per axis; set by the gameplay screen. Until then a pixel
    /// counts as one unit.
    static inline engine::Vector2 PixelTranslateVector{1.0f, 1.0f};

    bool isClone = false;
    /// Screen point (pixels) of the joystick's centre.
    engine::Vector2 controlOrigin{0.0f};
    /// The last BUFFER_SIZE pointer points while a finger is down, else empty.
    std::deque<engine::Vector2> controlBuffer;
    float DebugControlValue = 0.0f;
    float DebugVelocityValue = 0.0f;

    bool IsControlled() const { return m_controlled; }
    /// Finger down (true) or up; passed on to the clone while it follows the player's controls.
    void SetIsControlled(bool value);
    /// The smoothed pointer point: the buffered points summed and divided by BUFFER_SIZE.
    engine::Vector2 ControlCurrent() const;

    float MoveBlend() const override { return m_moveBlend; }
    void SetMoveBlend(float value) override { m_moveBlend = value; }
    float MoveSpeed() const override { return m_moveSpeed; }
    void SetMoveSpeed(float value) override { m_moveSpeed = value; }
    void PreUpdate() override;
    /// The joystick step; nullptr (and one log line) when the player's configuration is missing
    /// or the game mode is undefined.
    MoveCommand* GetMoveCommand() override;

    /// The live player's (clone false) or clone's movement in the active scene, or nullptr.
    static PlayerMovement* Find(bool clone);
    /// Gives a new clone object its movement, driving the copied body's agent and animator (and
    /// the trails found on the body).
    static PlayerMovement& AddCloneMovement(engine::GameObject& cloneObject, engine::NavMeshAgent* agent,
                                            engine::Animator* animator);

    /// "isClone" and the module's references.
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void ApplyControl(bool value);
    /// The clone's movement while the clone follows the player's controls (only for the player).
    PlayerMovement* ControllableClone() const;

    bool m_controlled = false;
    float m_moveBlend = 0.0f;
    float m_moveSpeed = 0.0f;
    bool m_reportedFailure = false;
    OffsetMoveCommand m_command;
};

/// Speed gained per unit of mass above the base: the mode's rate, or the clone's own rate.
/// Throws std::out_of_range for a mode outside the enumeration (the clone's rate included).
float DeltaSpeedForExtraMass(GameMode mode, bool isClone);
/// rate * extraMass + base speed (movementSpeed, or cloneMovementSpeed for the clone). Throws
/// like DeltaSpeedForExtraMass, and std::runtime_error when a configuration asset is missing.
float PlayerSpeedFactor(GameMode mode, bool isClone, std::int32_t extraMass);
