/*
 * Turns each frame's mouse or touch input into enter, exit, down, up, click and drag calls on UI
 * components. BeginFrame picks the input source, and each pointer then goes through Aim, which
 * finds the topmost graphic under it, followed by Press, Release, Hover and Drag as its state
 * requires. A PointerTrack carries the press, drag and hover state from frame to frame. Objects
 * are held by handles because handlers may destroy them between steps.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerListeners.h"

namespace engine::ui {

namespace {

// Calls `call` on every live listener of kind L on the object; false when it has none.
// Listeners are gathered first: a call may add or remove components.
template <class L, class F>
bool Execute(SceneObject* object, F&& call) {
    if (!object) return false;
    std::vector<Handle<Component>> listeners;
    for (const auto& c : object->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<L*>(c.get())) listeners.emplace_back(c.get());
    // Each handle is checked again just before its call, so a listener destroyed or disabled by an
    // earlier one is skipped.
    for (const auto& h : listeners)
        if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<L*>(c));
    return !listeners.empty();
}

template <class L>
bool Listens(const SceneObject& object) {
    for (const auto& c : object.Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<L*>(c.get())) return true;
    return false;
}

// The object itself or the nearest parent with a live listener of kind L.
template <class L>
SceneObject* ListenerAbove(SceneObject* object) {
    for (Transform* t = object ? &object->transform : nullptr; t; t = t->Parent())
        if (Listens<L>(t->GetObject())) return &t->GetObject();
    return nullptr;
}

SceneObject* ButtonAbove(SceneObject* object) {
    for (Transform* t = object ? &object->transform : nullptr; t; t = t->Parent())
        if (auto* b = t->GetObject().GetComponent<Button>(); b && b->IsActiveAndEnabled()) return &t->GetObject();
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::Find(const Scene& scene) { return scene.GetSystem<EventSystem>(); }

EventSystem& EventSystem::Of(Scene& scene) {
    if (auto* found = Find(scene)) return *found;
    return scene.AddSystem<EventSystem>();
}

bool EventSystem::IsPointerOverSceneObject(int pointerId) const {
    const PointerEvent* p = Pointer(pointerId);
    return p && p->pointerEnter;
}

const PointerEvent* EventSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.event;
}

void EventSystem::AddCanvas(Canvas& canvas) {
    for (const auto& c : canvases_)
        if (c.Get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    // Handles whose canvas has died are swept out as well.
    std::erase_if(canvases_, [&](const Handle<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<SceneObject*> EventSystem::RaycastAll(Vector2 point) const {
    struct Hit {
        SceneObject* object;
        int order, rank, index;
    };
    std::vector<Hit> hits;
    int rank = 0;
    for (const auto& handle : canvases_) {
        const Canvas* canvas = handle.Get();
        // Counted even for canvases that are skipped; at equal sorting order, the canvas added
        // later lies on top.
        ++rank;
        if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRoot()) continue;
        canvas->ForEachGraphic([&](const Canvas::GraphicVisit& v) {
            if (!v.graphic.raycastTarget) return;
            if (!v.layout.ScreenRect().Contains(point)) return;
            if (v.clipped && !v.clip.Contains(point)) return;
            hits.push_back({&v.graphic.GetObject(), v.sortingOrder, rank, v.index});
        });
    }
    // Topmost first, the reverse of drawing order: sorting order decides, then canvas rank, then
    // index within the canvas. A hit with order 1 and index 0 beats one with order 0 and index 9.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.order != b.order) return a.order > b.order;
        if (a.rank != b.rank) return a.rank > b.rank;
        return a.index > b.index;
    });
    std::vector<SceneObject*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.object);
    return out;
}

// Hands a drag to the nearest drag listener at or above the target and announces it at once,
// without waiting for the threshold. With no listener found, pointerDrag becomes null and Drag
// does nothing further.
void EventSystem::PassDrag(PointerEvent& event, SceneObject& target) {
    SceneObject* taker = ListenerAbove<DragListener>(&target);
    event.pointerDrag = taker;
    Execute<DragBeginListener>(taker, [&](DragBeginListener& l) { l.OnBeginDrag(event); });
}

void EventSystem::BeginFrame(Scene& scene) {
    std::erase_if(canvases_, [](const Handle<Canvas>& c) { return !c; });
    const Input& input = scene.GetApp().input;
    // While any touch exists the mouse is not processed.
    if (input.TouchCount() > 0)
        ProcessTouches(input);
    else
        ProcessMouse(input);
}

void EventSystem::Aim(PointerTrack& t, Vector2 position, bool fresh) {
    PointerEvent& p = t.event;
    // The delta needs the old position, so it is taken before the position is overwritten. A fresh
    // pointer has no old position and gets zero.
    p.delta = fresh ? Vector2{} : position - p.position;
    p.position = position;
    std::vector<SceneObject*> hits = RaycastAll(position);
    p.hit = hits.empty() ? nullptr : hits.front();
}

void EventSystem::ProcessMouse(const Input& input) {
    // Must be asked before the lookup below, which creates the entry.
    bool fresh = !pointers_.contains(PointerEvent::kMouse);
    PointerTrack& t = pointers_[PointerEvent::kMouse];
    t.event.pointerId = PointerEvent::kMouse;
    Aim(t, Vector2(input.MousePosition()), fresh);
    // Press comes before Release so that a button pushed and let go within one frame still makes a
    // click.
    if (input.GetMouseButtonDown(0)) Press(t);
    if (input.GetMouseButtonUp(0)) Release(t);
    Hover(t, t.event.hit.Get());
    Drag(t);
}

void EventSystem::ProcessTouches(const Input& input) {
    std::vector<int> gone;
    for (const Touch& touch : input.Touches()) {
        bool began = touch.phase == TouchPhase::Began;
        bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        bool fresh = !pointers_.contains(touch.fingerId);
        if (fresh && !began && !ended) began = true;  // a finger first seen mid-press presses now
        PointerTrack& t = pointers_[touch.fingerId];
        t.event.pointerId = touch.fingerId;
        // A new press also counts as fresh, so a reused finger id does not produce a jump from its
        // last position.
        Aim(t, touch.position, fresh || began);
        if (began) Press(t);
        if (ended) {
            Release(t);
            Hover(t, nullptr);  // a lifted finger is over nothing
            gone.push_back(touch.fingerId);
        } else {
            Hover(t, t.event.hit.Get());
            Drag(t);
        }
    }
    for (int id : gone) pointers_.erase(id);
    // Fingers that vanished without an end (input reset) stop being tracked.
    std::erase_if(pointers_, [&](const auto& entry) {
        if (entry.first == PointerEvent::kMouse) return false;
        const auto& touches = input.Touches();
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& touch) { return touch.fingerId == entry.first; });
    });
}

void EventSystem::Press(PointerTrack& t) {
    PointerEvent& p = t.event;
    SceneObject* hit = p.hit.Get();
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    p.pressPosition = p.position;
    // Pressing anywhere but on the selected button clears the selection. This comes before the
    // down handlers, since Button::OnPointerDown selects its own object.
    if (ButtonAbove(hit) != selected_.Get()) selected_ = nullptr;
    // Brings the hover up to date first, so a finger that lands on an object sends enter before
    // down.
    Hover(t, hit);

    SceneObject* pressed = ListenerAbove<PointerDownListener>(hit);
    Execute<PointerDownListener>(pressed, [&](PointerDownListener& l) { l.OnPointerDown(p); });
    // Without a down listener the nearest click listener takes the press, so it can still be
    // matched at release.
    if (!pressed) pressed = ListenerAbove<PointerClickListener>(hit);
    p.pointerPress = pressed;
    p.rawPointerPress = hit;
    p.pointerDrag = ListenerAbove<DragListener>(hit);
}

// Ends a press in a fixed order: up, then click if it still counts, then end of drag. The press
// and drag fields are cleared so that the next press starts clean.
void EventSystem::Release(PointerTrack& t) {
    PointerEvent& p = t.event;
    SceneObject* pressed = p.pointerPress.Get();
    Execute<PointerUpListener>(pressed, [&](PointerUpListener& l) { l.OnPointerUp(p); });
    // Released over the object that took the press (or a child of it): a click.
    if (pressed && p.eligibleForClick && ListenerAbove<PointerClickListener>(p.hit.Get()) == pressed)
        Execute<PointerClickListener>(pressed, [&](PointerClickListener& l) { l.OnPointerClick(p); });
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    if (p.dragging) Execute<DragEndListener>(p.pointerDrag.Get(), [&](DragEndListener& l) { l.OnEndDrag(p); });
    p.dragging = false;
    p.pointerDrag = nullptr;
}

// Sends exit and enter only for the part of the hierarchy that changed. Moving from B to its
// sibling C under parent A exits B and enters C, while A hears nothing.
void EventSystem::Hover(PointerTrack& t, SceneObject* target) {
    PointerEvent& p = t.event;
    SceneObject* current = p.pointerEnter.Get();
    // A null target goes on even when current is null too, because a destroyed object also reads
    // as null and its hovered parents still need their exit.
    if (current == target && target) return;
    auto leave = [&](SceneObject* object) {
        Execute<PointerExitListener>(object, [&](PointerExitListener& l) { l.OnPointerExit(p); });
    };
    if (!target || !current) {
        // Leaving everything (or the last object is gone): every hovered object hears it.
        std::vector<Handle<SceneObject>> hovered = std::move(t.hovered);
        t.hovered.clear();
        for (const auto& h : hovered) leave(h.Get());
        if (!target) {
            p.pointerEnter = nullptr;
            return;
        }
    }
    // Exit what the pointer left below the common parent, enter what it reached.
    const Transform* common = nullptr;
    if (current)
        for (const Transform* a = &current->transform; a && !common; a = a->Parent())
            if (target->transform.IsChildOf(*a)) common = a;
    if (current)
        for (Transform* a = &current->transform; a && a != common; a = a->Parent()) {
            // Exits run from the innermost object outwards, and each one leaves the hovered list
            // so that it is not told twice.
            leave(&a->GetObject());
            std::erase_if(t.hovered, [&](const Handle<SceneObject>& h) { return !h || h.Get() == &a->GetObject(); });
        }
    // Set before the enter calls, so their handlers already see the new target in the event.
    p.pointerEnter = target;
    for (Transform* a = &target->transform; a && a != common; a = a->Parent()) {
        Execute<PointerEnterListener>(&a->GetObject(), [&](PointerEnterListener& l) { l.OnPointerEnter(p); });
        t.hovered.emplace_back(&a->GetObject());
    }
}

void EventSystem::Drag(PointerTrack& t) {
    PointerEvent& p = t.event;
    // A pointer that did not move this frame sends no drag calls, even in the middle of a drag.
    if (p.delta.SqrMagnitude() <= 0 || !p.pointerDrag) return;
    // Compares squared lengths, avoiding a square root. With a threshold of 10, moving 6 across
    // and 8 down gives 36 + 64 = 100, which starts the drag.
    if (!p.dragging && (p.position - p.pressPosition).SqrMagnitude() >= dragThreshold * dragThreshold) {
        Execute<DragBeginListener>(p.pointerDrag.Get(), [&](DragBeginListener& l) { l.OnBeginDrag(p); });
        p.dragging = true;
    }
    if (!p.dragging) return;
    // A drag takes the press away from a control that does not drag itself: no click follows.
    if (p.pointerPress != p.pointerDrag) {
        // The up call comes early here, which lets a Button drop its pressed tint. Clearing
        // pointerPress keeps Release from sending it a second time.
        Execute<PointerUpListener>(p.pointerPress.Get(), [&](PointerUpListener& l) { l.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    // The handle is read again because OnBeginDrag may have passed the drag on through PassDrag.
    // The frame that begins a drag also delivers its first OnDrag.
    Execute<DragListener>(p.pointerDrag.Get(), [&](DragListener& l) { l.OnDrag(p); });
}

}  // namespace engine::ui
