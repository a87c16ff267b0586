/*
 * Walks the object tree under a root canvas, carrying layout, clip and sorting order downwards,
 * and hands each showing graphic to a callback. CollectDraws fills the draw list from that walk
 * and EventSystem::RaycastAll tests hits with it, so both work from the same rectangles, clips and
 * order. Enabling a canvas registers it with the scene's EventSystem, and disabling takes it out
 * again.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

namespace {

// State shared by the whole recursion. Both vectors serve as stacks: each Visit restores the
// length it found before returning, so siblings never see each other's entries.
struct Walk {
    const Canvas& root;
    const std::function<void(const Canvas::GraphicVisit&)>& visit;
    std::vector<const SceneObject*> viewports;  // viewports of the scroll views above
    std::vector<const Graphic*> graphics;
    int index = 0;

    void Visit(const SceneObject& object, const RectLayout& parentLayout, Rect clip, bool clipped, int order) {
        if (!object.ActiveInHierarchy()) return;
        const bool isRoot = &object == &root.GetObject();
        // One pass over the components: this walk runs for every pointer and
        // every frame's drawing, so each component is looked at once.
        const RectTransform* rect = nullptr;
        const Canvas* nested = nullptr;
        const ScrollRect* scroll = nullptr;
        std::size_t first = graphics.size();
        for (const auto& owned : object.Components()) {
            const Component* c = owned.get();
            if (!c->IsAlive()) continue;
            // This compares exact types, so only graphics are recognised through a base class.
            const std::type_info& type = typeid(*c);
            if (type == typeid(RectTransform))
                rect = rect ? rect : static_cast<const RectTransform*>(c);
            else if (type == typeid(Canvas))
                nested = nested ? nested : static_cast<const Canvas*>(c);
            else if (type == typeid(ScrollRect))
                scroll = scroll ? scroll : static_cast<const ScrollRect*>(c);
            else if (auto* g = dynamic_cast<const Graphic*>(c))
                graphics.push_back(g);
        }
        if (!isRoot && nested) {
            if (!nested->IsEnabled()) {
                // The graphics gathered above must go before this early return, or the parent's
                // slice of the stack would be left with them.
                graphics.resize(first);
                return;
            }
            // The order parameter is a copy, so the change reaches this subtree but not the
            // siblings that follow.
            if (nested->overrideSorting) order = nested->sortingOrder;
        }
        RectLayout layout = parentLayout;
        if (isRoot)
            layout = root.ScreenLayout();
        else if (rect)
            layout = rect->LayoutIn(parentLayout);

        // A scroll view clips what lies inside its viewport (itself without one),
        // whether or not it is scrolling at the moment.
        std::size_t pushed = viewports.size();
        if (scroll) {
            const RectTransform* view = scroll->viewport.Get();
            // The viewport is usually met further down the walk, so it is only noted here; the
            // clip starts when the walk arrives at that object.
            viewports.push_back(view ? &view->GetObject() : &object);
        }
        if (std::find(viewports.begin(), viewports.end(), &object) != viewports.end()) {
            Rect own = layout.ScreenRect();
            clip = clipped ? Intersect(clip, own) : own;
            clipped = true;
        }

        for (std::size_t i = first; i < graphics.size(); ++i) {
            if (!graphics[i]->IsActiveAndEnabled()) continue;
            // The layout is passed by reference to a local, so a callback must not keep the visit.
            // The index counts only graphics that show.
            visit(Canvas::GraphicVisit{*graphics[i], layout, clip, clipped, order, index++});
        }
        graphics.resize(first);

        for (const Transform* child : object.transform.Children())
            Visit(child->GetObject(), layout, clip, clipped, order);
        viewports.resize(pushed);
    }
};

}  // namespace

bool Canvas::IsRoot() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GetObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* c = t->GetObject().GetComponent<Canvas>()) root = c;
    return root;
}

// An enabled scaler overrides the field. A factor of zero or less becomes 1, which keeps the
// division in ScreenLayout valid.
float Canvas::ScaleFactor() const {
    const Application& app = GetApp();
    float factor = scaleFactor;
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled())
        factor = scaler->ScaleFactorFor(float(app.screenWidth), float(app.screenHeight));
    return factor > 0 ? factor : 1.0f;
}

RectLayout Canvas::ScreenLayout() const {
    const Application& app = GetApp();
    float s = ScaleFactor();
    RectLayout layout;
    layout.scale = {s, s};
    // A 1600 by 1200 screen at scale 2 gives a canvas of 800 by 600 units.
    layout.rect = {0, 0, float(app.screenWidth) / s, float(app.screenHeight) / s};
    return layout;
}

void Canvas::ForEachGraphic(const std::function<void(const GraphicVisit&)>& visit) const {
    Walk walk{*this, visit, {}, {}, 0};
    // The empty layout is a placeholder: Visit replaces it with ScreenLayout at the root.
    walk.Visit(GetObject(), RectLayout{}, Rect{}, false, sortingOrder);
}

void Canvas::CollectDraws(DrawList& list, const Camera& camera) const {
    // An overlay shows on the screen, never in a photo's render target.
    if (camera.targetTexture || !IsActiveAndEnabled() || !IsRoot()) return;
    ForEachGraphic([&](const GraphicVisit& v) { v.graphic.AddDraws(list, v); });
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { EventSystem::Of(GetScene()).AddCanvas(*this); }

void Canvas::OnDisable() {
    // Uses Find rather than Of, so that disabling a canvas never creates an event system.
    if (auto* events = EventSystem::Find(GetScene())) events->RemoveCanvas(*this);
}

}  // namespace engine::ui
