/*
 * Collects input events in a queue and turns them, once a frame, into state the game can read. The
 * Queue methods only append. BeginFrame clears the previous frame's down and up marks, ages the
 * touches, then applies events in order until it meets one that has to wait for the next frame.
 * That event and everything behind it stay queued, so order is kept across buttons, keys and
 * fingers.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) return {};
    return touches_[index];
}

void Input::QueueMouseMove(Vector2 position) { queue_.push_back({Event::Kind::Move, 0, false, {}, position}); }

void Input::QueueMouseButton(int button, bool pressed) {
    // Buttons out of range are dropped here, which lets BeginFrame index its arrays with e.code
    // unchecked.
    if (Valid(button)) queue_.push_back({Event::Kind::Button, button, pressed, {}, {}});
}

void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
    queue_.push_back({Event::Kind::Touch, fingerId, false, phase, position});
}

void Input::QueueKey(KeyCode key, bool pressed) { queue_.push_back({Event::Kind::Key, Index(key), pressed, {}, {}}); }

// Held buttons and keys are simply cleared, so the game sees no up mark for them. The mouse
// position is kept.
void Input::Reset() {
    queue_.clear();
    std::fill(std::begin(held_), std::end(held_), false);
    std::fill(std::begin(keyHeld_), std::end(keyHeld_), false);
    touches_.clear();
}

void Input::BeginFrame() {
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    std::fill(std::begin(keyDown_), std::end(keyDown_), false);
    std::fill(std::begin(keyUp_), std::end(keyUp_), false);

    // Touches that ended last frame are gone; the rest start the frame stationary.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    // These live for one call and record what has already changed in this frame.
    bool buttonChanged[kButtons] = {};
    bool keyChanged[kKeys] = {};
    std::vector<int> fingersChanged;
    while (!queue_.empty()) {
        const Event& e = queue_.front();
        if (e.kind == Event::Kind::Move) {
            // Moves do not stop the loop, so the last one applied gives the frame's position.
            mousePosition_ = Vector3(e.position);
        } else if (e.kind == Event::Kind::Button) {
            // held_ already includes changes made earlier in this loop, so press, press, release
            // drops the second press.
            if (held_[e.code] == e.pressed) {  // no change: a repeated press or release
                queue_.pop_front();
                continue;
            }
            // For a press and release queued together, the press sets down_ now; the release stays
            // at the front and sets up_ next frame.
            if (buttonChanged[e.code]) break;  // second change of the same button waits a frame
            buttonChanged[e.code] = true;
            held_[e.code] = e.pressed;
            (e.pressed ? down_ : up_)[e.code] = true;
        } else if (e.kind == Event::Kind::Key) {
            if (keyHeld_[e.code] == e.pressed) {
                queue_.pop_front();
                continue;
            }
            if (keyChanged[e.code]) break;
            keyChanged[e.code] = true;
            keyHeld_[e.code] = e.pressed;
            (e.pressed ? keyDown_ : keyUp_)[e.code] = true;
        } else {
            auto it =
                std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.code; });
            bool begins = e.phase == TouchPhase::Began;
            bool ends = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
            bool changed = std::find(fingersChanged.begin(), fingersChanged.end(), e.code) != fingersChanged.end();
            if (it == touches_.end()) {
                if (!begins) {  // a finger we never saw go down
                    queue_.pop_front();
                    continue;
                }
                if (changed) break;
                touches_.push_back({e.code, e.position, {}, TouchPhase::Began});
                fingersChanged.push_back(e.code);
            } else if (begins) {
                queue_.pop_front();  // already down
                continue;
            } else {
                // Moves of one finger merge within a frame, but an end waits if the finger has
                // already changed, and a move waits behind Began so the game sees that phase
                // first.
                if (changed && (ends || it->phase == TouchPhase::Began)) break;
                if (!changed) fingersChanged.push_back(e.code);
                // Steps add up: a finger going from x 10 to 14 to 20 in one frame reports a delta
                // of 4 + 6 = 10.
                it->deltaPosition += e.position - it->position;
                it->position = e.position;
                if (ends)
                    it->phase = e.phase;
                else if (it->phase != TouchPhase::Began)
                    it->phase = TouchPhase::Moved;
            }
        }
        queue_.pop_front();
    }
}

}  // namespace engine
