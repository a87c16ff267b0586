// RoutineTask: the scheduler's record of one running routine (engine-internal).
#pragma once

#include <coroutine>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

class Scene;

struct RoutineTask {
    enum class Wait { None, Seconds, Frame };

    Scene* scene = nullptr;
    const Component* owner = nullptr;
    RoutineId id = 0;
    Routine::CoHandle top;
    std::coroutine_handle<> current;
    Wait wait = Wait::None;
    double resumeAt = 0;
    int yieldFrame = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

}  // namespace engine
