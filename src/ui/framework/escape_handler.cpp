/*
 * Keeps a shared stack of handlers in which the last one connected gets the back key first. Update
 * notes the key and LateUpdate calls Handle, which pops entries until one has an action to run.
 * CallEscapeMethods builds such an action from the registered entries.
 */
#include "ui/framework/escape_handler.h"

#include "engine/input/input.h"

std::vector<engine::Ref<EscapeHandler>>& EscapeHandler::Stack() {
    static std::vector<engine::Ref<EscapeHandler>> stack;
    return stack;
}

void EscapeHandler::Connect() { Stack().push_back(engine::Ref<EscapeHandler>(this)); }

void EscapeHandler::Disconnect() {
    // Only the top entry can be removed; a handler further down stays until Handle reaches it.
    if (IsConnected()) Stack().pop_back();
}

bool EscapeHandler::IsConnected() const { return !Stack().empty() && Stack().back().Get() == this; }

void EscapeHandler::Handle() {
    auto& stack = Stack();
    while (!stack.empty()) {
        EscapeHandler* top = stack.back().Get();
        // Popped before its action runs, so an action that connects a handler again does not have
        // that new entry removed.
        stack.pop_back();
        // A destroyed handler, or one with nothing to do, passes the key down.
        if (!top || !top->m_onEscape) continue;
        // A copy, so the function stays alive even if the action destroys its handler or replaces
        // m_onEscape.
        const std::function<void()> action = top->m_onEscape;
        action();
        return;
    }
}

void EscapeHandler::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) escWasPressed = true;
}

void EscapeHandler::LateUpdate() {
    if (!escWasPressed) return;
    escWasPressed = false;
    Handle();
}

std::vector<EscapeMethodAttribute::Entry>& EscapeMethodAttribute::Registry() {
    static std::vector<Entry> registry;
    return registry;
}

std::function<void()> EscapeMethodAttribute::CallEscapeMethods(engine::Component& target) {
    engine::Ref<engine::Component> ref(target);
    return [ref] {
        engine::Component* window = ref.Get();
        if (!window) return;
        // Registered once per class; a class registered twice (tests re-registering) calls once.
        std::vector<std::type_index> called;
        for (const Entry& entry : Registry()) {
            bool seen = false;
            for (const std::type_index& type : called) seen = seen || type == entry.type;
            if (seen) continue;
            called.push_back(entry.type);
            entry.call(*window);
            // An entry may have destroyed the window, and the remaining ones must not be called on
            // it.
            if (!ref) return;
        }
    };
}

