#pragma once
// The back key (Escape on a keyboard, the back button of a gamepad). Handlers that can take it
// sit on one stack, the most recently connected on top; a release of the key pops the top handler
// and runs its action, or passes the key down when that handler has none. However many handlers
// exist, one release is handled once, after all per-frame updates of the frame.
#include "engine/scene/component.h"

#include <functional>
#include <typeindex>
#include <vector>

class EscapeHandler;

class IEscapeable {
public:
    virtual ~IEscapeable() = default;
    virtual EscapeHandler& GetEscape() = 0;
    virtual const std::function<void()>& OnEscape() const = 0;
    virtual void SetOnEscape(std::function<void()> action) = 0;
};

class EscapeHandler final : public engine::Behaviour, public IEscapeable {
public:
    static constexpr const char* kTypeName = "EscapeHandler";

    /// Pushes this handler (also when it is already further down the stack).
    void Connect();
    /// Pops the top, only when the top is this handler.
    void Disconnect();
    /// This handler is the top of the stack.
    bool IsConnected() const;

    EscapeHandler& GetEscape() override { return *this; }
    const std::function<void()>& OnEscape() const override { return m_onEscape; }
    void SetOnEscape(std::function<void()> action) override { m_onEscape = std::move(action); }

    /// Pops the top handler and runs its action (the next one down when it has none).
    static void Handle();
    /// How many handlers are on the stack (tests, the UI dump).
    static int StackDepth() { return static_cast<int>(Stack().size()); }
    /// Empties the stack (a new game scene, tests).
    static void ResetStack() {
        Stack().clear();
        escWasPressed = false;
    }

    void Update() override;
    void LateUpdate() override;

    static inline bool escWasPressed = false;

private:
    static std::vector<engine::Ref<EscapeHandler>>& Stack();
    std::function<void()> m_onEscape;
};

/// Which method of a window class the back key calls. C++ cannot reflect on a mark, so each
/// window class registers its one escape method:
///
///   EscapeMethodAttribute::Register<PauseUI>(&PauseUI::ButtonClose);
class EscapeMethodAttribute {
public:
    template <class T>
    static void Register(void (T::*method)()) {
        for (const Entry& entry : Registry())
            if (entry.type == std::type_index(typeid(T))) return;
        Registry().push_back({std::type_index(typeid(T)), [method](engine::Component& target) {
                                  if (T* window = dynamic_cast<T*>(&target)) (window->*method)();
                              }});
    }
    /// An action that calls every registered escape method that `target`'s class has, its own
    /// or inherited.
    static std::function<void()> CallEscapeMethods(engine::Component& target);

private:
    struct Entry {
        std::type_index type;
        std::function<void(engine::Component&)> call;
    };
    static std::vector<Entry>& Registry();
};
