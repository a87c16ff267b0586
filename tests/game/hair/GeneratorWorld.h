// GeneratorWorld: the hair test scene with hair generators under the head (the
// customer's HairOwner), each at the head's origin so that strand roots read as
// offsets from the generator, plus helpers to reach the strands they made.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "HairWorld.h"
#include "game/hair/HairGenerator.h"

namespace hairtest {

struct GeneratorWorld : HairWorld {
    game::HairGenerator& Generator(const std::function<void(game::HairGenerator&)>& setup = {},
                                   const std::string& name = "HairGenerator") {
        engine::SceneObject& o = t.scene.CreateObject(name, &head->transform);
        auto& g = o.AddComponent<game::HairGenerator>();
        g.hairToInstance = strandTemplate;
        g.gameReferance = *tools;
        if (setup) setup(g);
        return g;
    }

    // Lays out fresh strands (no style loaded), as the authoring spawn request does.
    static void Fresh(game::HairGenerator& g) {
        g.CreateHairAroundPoint(g.hairNumber, g.GetTransform().Position(), g.radiusX, g.radiusY);
    }

    // The strands under a generator, in child order.
    static std::vector<game::HairScript*> Strands(const game::HairGenerator& g) {
        std::vector<game::HairScript*> out;
        for (engine::Transform* child : g.GetTransform().Children())
            if (auto* s = child->GetObject().GetComponent<game::HairScript>()) out.push_back(s);
        return out;
    }

    static engine::Vector3 Root(const game::HairScript& s) { return s.GetTransform().Position(); }
};

}  // namespace hairtest
