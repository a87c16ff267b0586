#include "engine/Routine.h"

#include <exception>

#include "engine/Log.h"
#include "engine/RoutineTask.h"
#include "engine/Scene.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(CoHandle h) noexcept {
    auto next = h.promise().continuation;
    return next ? next : std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine stopped by an error: {}", e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown error");
    }
}

std::coroutine_handle<> Routine::await_suspend(CoHandle parent) {
    h_.promise().task = parent.promise().task;
    h_.promise().continuation = parent;
    return h_;
}

void WaitSeconds::await_suspend(Routine::CoHandle h) const {
    RoutineTask* task = h.promise().task;
    task->current = h;
    task->wait = RoutineTask::Wait::Seconds;
    task->resumeAt = task->scene->time.time + seconds;
    task->yieldFrame = task->scene->time.frameCount;
}

void NextFrame::await_suspend(Routine::CoHandle h) const {
    RoutineTask* task = h.promise().task;
    task->current = h;
    task->wait = RoutineTask::Wait::Frame;
    task->yieldFrame = task->scene->time.frameCount;
}

}  // namespace engine
