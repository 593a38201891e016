/*
 * Decides when a suspended coroutine may go on, and resumes it. await_suspend stores a deadline, a
 * condition or a child handle in the promise, and Step tests it on later calls. When Step returns
 * false there is nothing left to run, and the caller frees the frame.
 */
#include "engine/scene/routine.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <exception>

namespace engine {

// Returning normally after the log lets the coroutine reach its final suspend, so Step reports it
// as finished.
void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

Routine::Awaiter Routine::promise_type::await_transform(WaitSeconds w) { return {this, w}; }
Routine::Awaiter Routine::promise_type::await_transform(WaitRealtime w) { return {this, w}; }

bool Routine::Awaiter::await_suspend(Handle) {
    promise->frame = Time::frameCount();
    if (auto* seconds = std::get_if<WaitSeconds>(&wait)) {
        // Kept as an absolute time: 0.5 seconds awaited at game time 10 stores 10.5.
        promise->wait = static_cast<double>(Time::time()) + seconds->seconds;
    } else if (auto* real = std::get_if<WaitRealtime>(&wait)) {
        promise->wait = std::pair<double, bool>(Time::realtimeSinceStartupAsDouble() + real->seconds, true);
    } else if (auto* child = std::get_if<Handle>(&wait)) {
        // The child runs at once up to its first wait, as a nested start would; a child that
        // finishes at once does not suspend the parent.
        const Handle handle = *child;
        if (!handle) return false;
        if (!Step(handle)) {
            handle.destroy();
            return false;
        }
        promise->wait = handle;
    } else {
        promise->wait = std::move(wait);
    }
    return true;
}

bool Routine::Step(Handle handle) {
    if (!handle || handle.done()) return false;
    promise_type& p = handle.promise();
    bool ready = false;
    if (std::holds_alternative<std::monostate>(p.wait)) {
        ready = true;
    } else if (p.frame == Time::frameCount() && !std::holds_alternative<Handle>(p.wait)) {
        ready = false;  // whatever it waits for, a routine that suspended this frame goes on next frame
    } else if (std::holds_alternative<NextFrame>(p.wait)) {
        ready = true;
    } else if (auto* until = std::get_if<double>(&p.wait)) {
        ready = Time::time() >= *until;
    } else if (auto* real = std::get_if<std::pair<double, bool>>(&p.wait)) {
        ready = Time::realtimeSinceStartupAsDouble() >= real->first;
    } else if (auto* condition = std::get_if<std::function<bool()>>(&p.wait)) {
        ready = (*condition)();
    } else if (auto* child = std::get_if<Handle>(&p.wait)) {
        // The child is stepped first. Once it has finished, its frame is freed and the parent
        // resumes within this same call.
        if (Step(*child)) return true;
        child->destroy();
        ready = true;
    }
    if (!ready) return true;
    // Cleared before resuming, so no handle to a freed child is left for DestroyTree to follow.
    p.wait = std::monostate{};
    handle.resume();
    return !handle.done();
}

void Routine::DestroyTree(Handle handle) {
    if (!handle) return;
    // A parent holds its awaited child's frame through its wait, so the chain is freed from the
    // innermost child outwards.
    if (auto* child = std::get_if<Handle>(&handle.promise().wait)) DestroyTree(*child);
    handle.destroy();
}

}  // namespace engine
