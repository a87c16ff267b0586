/*
 * Passes control between nested coroutines and parks them for the scheduler. Awaiting a routine
 * gives it the parent's task and a way back to the parent; a wait records in that task which
 * coroutine to resume and when, for Scene::StepRoutines to read.
 */
#include "engine/Routine.h"

#include "engine/Check.h"
#include "engine/RoutineTask.h"
#include "engine/Scene.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(CoHandle h) noexcept {
    auto next = h.promise().continuation;
    // With no parent, the no-op handle returns control to Scene::Resume, which then finds the top
    // routine done.
    return next ? next : std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(CoHandle parent) {
    h_.promise().task = parent.promise().task;
    h_.promise().continuation = parent;
    return h_;
}

bool WaitSeconds::await_suspend(Routine::CoHandle h) const {
    RoutineTask* task = h.promise().task;
    // Only the scheduler or an awaiting routine resumes one, and both hand it their task.
    if (!SALON_CHECK(task)) return false;
    task->current = h;
    task->wait = RoutineTask::Wait::Seconds;
    task->resumeAt = task->scene->time.time + seconds;
    // Keeps even a zero-second wait from ending in the same frame.
    task->yieldFrame = task->scene->time.frameCount;
    return true;
}

bool NextFrame::await_suspend(Routine::CoHandle h) const {
    RoutineTask* task = h.promise().task;
    if (!SALON_CHECK(task)) return false;
    task->current = h;
    task->wait = RoutineTask::Wait::Frame;
    task->yieldFrame = task->scene->time.frameCount;
    return true;
}

}  // namespace engine
