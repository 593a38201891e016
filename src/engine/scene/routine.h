#pragma once
// Routines: C++20 coroutines that run across frames on the main thread, owned by a component.
//
//   engine::Routine Blink(Ref<Image> image) {       // parameters by value: the frame is kept
//       for (int i = 0; i < 3; ++i) {
//           co_await engine::WaitSeconds{0.2f};      // game time: stalls while timeScale is 0
//           ...
//       }
//   }
//   StartRoutine(Blink(image));
//
// A routine runs synchronously up to its first co_await when started. Stopping a routine destroys
// its frame; routines stop when their component is destroyed or its object is deactivated.
// Awaiting another Routine runs it as a child and resumes when it has finished.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <variant>

namespace engine {

struct NextFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the routine waits for before it is resumed.
    using Wait = std::variant<std::monostate, NextFrame, WaitSeconds, WaitRealtime, double /*game time*/, std::pair<double, bool> /*realtime*/,
                              std::function<bool()> /*until*/, Handle /*child*/>;

    struct promise_type;

    // Suspends the routine and records what it waits for. Recording happens in await_suspend, at
    // the moment of suspension, never earlier.
    struct Awaiter {
        promise_type* promise;
        Wait wait;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle self);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        // Not an aggregate: g++ 12 would otherwise build the promise from the routine's arguments.
        promise_type() noexcept {}

        Wait wait;
        int frame = -1;  // frame in which it last suspended
        bool failed = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        Awaiter await_transform(NextFrame) { return {this, NextFrame{}}; }
        Awaiter await_transform(WaitSeconds w);
        Awaiter await_transform(WaitRealtime w);
        Awaiter await_transform(WaitUntil w) { return {this, std::move(w.condition)}; }
        Awaiter await_transform(WaitWhile w) {
            auto condition = std::move(w.condition);
            return {this, std::function<bool()>([condition] { return !condition(); })};
        }
        Awaiter await_transform(Routine child) { return {this, child.Release()}; }
    };

    Routine() = default;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    Handle Release() { return std::exchange(m_handle, {}); }

    /// Advances the routine (and its children) if what it waits for has come. Returns false once
    /// the routine has finished. Used by the scheduler and by tests.
    static bool Step(Handle handle);
    static void DestroyTree(Handle handle);

private:
    void Destroy() {
        if (m_handle) DestroyTree(std::exchange(m_handle, {}));
    }
    Handle m_handle;
};

/// Identifies a started routine so it can be stopped; 0 is none.
using RoutineId = std::uint64_t;

}  // namespace engine
