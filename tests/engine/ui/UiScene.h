// UiScene: a test scene with an 800 x 600 screen and one canvas, helpers to
// place rectangles and images on it, and a pointer driven through engine::Input.
#pragma once

#include <string>

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestScene.h"

namespace uitest {

// With anchors and pivot at zero, position is the offset of the rectangle's lower left corner from
// the parent's, and y grows upwards. Tests fill this in by order: both anchors, pivot, position,
// size.
struct Placement {
    engine::Vector2 anchorMin{0, 0}, anchorMax{0, 0};
    engine::Vector2 pivot{0, 0};
    engine::Vector2 position;
    engine::Vector2 size{100, 100};
};

struct UiScene {
    testsupport::TestScene t;
    engine::SceneObject* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;

    UiScene() {
        t.app.screenWidth = 800;
        t.app.screenHeight = 600;
        canvasObject = &t.scene.CreateObject("Canvas");
        canvasObject->AddComponent<engine::ui::RectTransform>();
        canvas = &canvasObject->AddComponent<engine::ui::Canvas>();
    }

    engine::ui::EventSystem& Events() { return engine::ui::EventSystem::Of(t.scene); }

    // A null parent puts the rectangle straight on the canvas. It has no graphic of its own, so it
    // draws nothing until one is added.
    engine::ui::RectTransform& Rect(const std::string& name, const Placement& p,
                                    engine::SceneObject* parent = nullptr) {
        auto& o = t.scene.CreateObject(name, &(parent ? *parent : *canvasObject).transform);
        auto& rt = o.AddComponent<engine::ui::RectTransform>();
        rt.anchorMin = p.anchorMin;
        rt.anchorMax = p.anchorMax;
        rt.pivot = p.pivot;
        rt.anchoredPosition = p.position;
        // The delta equals the full size as long as both anchors are the same point.
        rt.sizeDelta = p.size;
        return rt;
    }
    // Inside this struct and those derived from it the bare name Image finds this method, so the
    // type has to be written out in full.
    engine::ui::Image& Image(const std::string& name, const Placement& p, engine::SceneObject* parent = nullptr) {
        return Rect(name, p, parent).GetObject().AddComponent<engine::ui::Image>();
    }

    // The mouse: each call is applied at the start of the next frame.
    void MouseTo(engine::Vector2 at) {
        t.app.input.QueueMouseMove(at);
        t.Step();
    }
    void MouseDown() {
        // Carries no position: the press lands where the last MouseTo left the pointer.
        t.app.input.QueueMouseButton(0, true);
        t.Step();
    }
    void MouseUp() {
        t.app.input.QueueMouseButton(0, false);
        t.Step();
    }
    // A touch brings its own position and needs no move beforehand. The id ties the phases of one
    // finger together across frames.
    void Finger(int id, engine::TouchPhase phase, engine::Vector2 at) {
        t.app.input.QueueTouch(id, phase, at);
        t.Step();
    }
};

}  // namespace uitest
