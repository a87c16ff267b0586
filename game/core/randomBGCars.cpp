/*
 * Spawns background cars from two independent countdowns; SendCar makes the car and returns the
 * lane's next wait. While ambient traffic is off, Update leaves before touching the timers, so
 * they pause and later resume where they stopped.
 */
#include "game/core/randomBGCars.h"

#include "engine/QualitySettings.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"

namespace game {

float randomBGCars::SendCar(const engine::TemplateRef& blue, int blueDrive, const engine::TemplateRef& yellow,
                            int yellowDrive, int siblingIndex) {
    engine::Random& random = GetRandom();
    const bool isBlue = random.Range(0, 2) == 0;
    engine::Transform& self = GetTransform();
    // An empty template is logged by the scene; the lane simply waits for its next car.
    if (engine::SceneObject* car =
            GetScene().Instantiate(isBlue ? blue : yellow, self.Position(), self.Rotation(), &self)) {
        car->transform.SetSiblingIndex(siblingIndex);
        if (auto* animator = car->GetComponentInChildren<engine::Animator>())
            animator->SetInteger("animToPlay", isBlue ? blueDrive : yellowDrive);
    }
    // Drawn even when no car was made, so a lane with an empty template tries again after seconds
    // and not on the next frame.
    return random.Range(3.0f, 7.0f);
}

void randomBGCars::Update() {
    if (!engine::QualitySettings::Of(GetScene()).AmbientTraffic()) return;
    const float dt = GetTime().deltaTime;
    timerUp -= dt;
    if (timerUp <= 0) timerUp = SendCar(blueRightToLeft, 1, yellowRightToLeft, 2, 3);
    timerDown -= dt;
    if (timerDown <= 0) timerDown = SendCar(blueLeftToRight, 3, yellowLeftToRight, 4, 2);
}

}  // namespace game
