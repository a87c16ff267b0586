// Input: the pointer, touches and keys as the game reads them each frame. Front
// ends (the SDL window, a headless script, a test) queue events at any time;
// BeginFrame applies them at the start of the next frame. A press and a release
// queued for the same frame are spread over two frames, so a quick tap is never
// lost: the game sees the button down in one frame and up in the next.
// Screen positions are in pixels with the origin at the bottom left.
#pragma once

#include <deque>
#include <vector>

#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Control and Shift stand for either key of the pair.
enum class KeyCode { Escape, Space, Return, F3, F12, Z, Y, Control, Shift, Count };

class Input {
public:
    // The game's queries, stable for the whole frame.
    Vector3 MousePosition() const { return mousePosition_; }
    bool GetMouseButton(int button) const { return Valid(button) && held_[button]; }
    bool GetMouseButtonDown(int button) const { return Valid(button) && down_[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && up_[button]; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // The touch at `index` (0-based, in the order fingers went down); a default touch if out of range.
    Touch GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches_; }
    bool GetKey(KeyCode key) const { return keyHeld_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return keyDown_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return keyUp_[Index(key)]; }

    // Feeding, from the front end.
    void QueueMouseMove(Vector2 position);
    void QueueMouseButton(int button, bool pressed);
    void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
    void QueueKey(KeyCode key, bool pressed);
    // Drops everything held and queued (focus lost).
    void Reset();

    // Applies the queued events; the frame loop calls it first thing each frame.
    void BeginFrame();

private:
    static constexpr int kButtons = 3;
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    static bool Valid(int button) { return button >= 0 && button < kButtons; }
    static int Index(KeyCode key) { return static_cast<int>(key); }

    struct Event {
        enum class Kind { Move, Button, Touch, Key } kind;
        int code = 0;  // button, finger id or key
        bool pressed = false;
        TouchPhase phase = TouchPhase::Began;
        Vector2 position;
    };
    std::deque<Event> queue_;

    Vector3 mousePosition_;
    bool held_[kButtons] = {}, down_[kButtons] = {}, up_[kButtons] = {};
    bool keyHeld_[kKeys] = {}, keyDown_[kKeys] = {}, keyUp_[kKeys] = {};
    std::vector<Touch> touches_;
};

}  // namespace engine
