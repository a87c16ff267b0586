// SalonTool: base of the salon tools on the `game` object (scissors, razor,
// clipper, comb, towel, dryer, grower, colour brush, irons, braider, shower,
// foam and shaving cream). A tool acts only while its component is enabled, and
// the tool bar enables at most one; IsToolSelected reads that from here.
// The game manager talks to every tool through the hooks below: it hands each
// the seated customer (characterSpine), asks the tools that keep strands to
// collect them once the hair is built and to let them go when the customer
// leaves, and resets each tool's per-customer progress.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

namespace game {

class SalonTool : public engine::Component {
public:
    // The seated customer; none on the menu.
    engine::Handle<engine::SceneObject> characterSpine;

    // The customer's hair is built: a tool that keeps the strands collects them.
    virtual void FindHair() {}
    // The customer leaves: drop every strand reference.
    virtual void ReleaseHair() {}
    // A new customer: the experience this tool pays starts again from nothing.
    virtual void ResetProgress() {}
};

}  // namespace game
