/*
 * Passes control between nested routines and records what each waits for. Awaiting a child makes
 * it the entry's current coroutine and links it to its parent, which becomes current again and
 * resumes when the child ends.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/RoutineEntry.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.entry) p.entry->current = p.continuation;
        // Returning the handle transfers control without nesting resume calls, so long chains do
        // not deepen the stack.
        return p.continuation;
    }
    if (p.entry) {
        p.entry->current = {};
        p.entry->done = true;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Rethrown only to read its message; the routine then ends normally, so an awaiting parent
    // still resumes.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::error("Routine stopped by an exception");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    child.entry = parent.promise().entry;
    child.continuation = parent;
    if (child.entry) child.entry->current = handle_;
    return handle_;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = kind;
    p.resumeAt = Time::time() + seconds;
    p.waitFrame = Time::frameCount();
}

}  // namespace engine
