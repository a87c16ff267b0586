// HairWorld: a test scene with a game manager (authored colour tables, small
// in-memory hair textures, the strand template, a tool root) and a head object
// under which strands are made the way a generator makes them.
#pragma once

#include <cmath>
#include <functional>

#include "content/hair/HairColorTables.h"
#include "content/hair/HairStrandTemplate.h"
#include "engine/MeshFilter.h"
#include "game/core/GameManager.h"
#include "game/hair/HairOwner.h"
#include "game/hair/HairScript.h"
#include "support/TestScene.h"

namespace hairtest {

struct HairWorld {
    testsupport::TestScene t;
    game::GameManager* manager = nullptr;
    engine::SceneObject* tools = nullptr;
    engine::SceneObject* head = nullptr;
    game::HairOwner* owner = nullptr;
    engine::TemplateRef strandTemplate = content::MakeHairStrandTemplate();

    HairWorld() {
        tools = &t.scene.CreateObject("Game");
        engine::SceneObject& m = t.scene.CreateObject("GameManager");
        manager = &m.AddComponent<game::GameManager>();
        manager->game = *tools;
        manager->hairPiece = strandTemplate;
        manager->hairAtlas = std::make_shared<engine::Texture>("hairAtlas", 8, 32);
        manager->stubbleTexture = std::make_shared<engine::Texture>("stubble", 4, 4);
        manager->transparentTexture = std::make_shared<engine::Texture>("transparent", 2, 2);
        content::LoadHairColorTables(t.app.GetResources(), *manager);
        head = &t.scene.CreateObject("Head");
        owner = &head->AddComponent<game::HairOwner>();
        owner->posMax = 1;
        t.Step();  // the manager starts and builds the shared materials
    }

    // A strand rooted at a local position under the head; `setup` runs before it
    // starts, as a generator's marks do. Steps one frame so that it starts.
    game::HairScript& Strand(engine::Vector3 root = {0, 1, 0},
                             const std::function<void(game::HairScript&)>& setup = {}) {
        engine::SceneObject& o = t.scene.Instantiate(*strandTemplate, {}, {}, &head->transform);
        o.transform.SetLocalPosition(root);
        auto* s = o.GetComponent<game::HairScript>();
        if (setup) setup(*s);
        t.Step();
        return *s;
    }

    // A strand with loaded values: it keeps what `setup` gives it and does not sag at start.
    game::HairScript& LoadedStrand(engine::Vector3 root, const std::function<void(game::HairScript&)>& setup = {}) {
        return Strand(root, [&](game::HairScript& s) {
            s.isLoadedFromPreset = true;
            if (setup) setup(s);
        });
    }
};

inline const engine::Mesh& MeshOf(const engine::Handle<engine::MeshFilter>& filter) { return *filter->mesh; }

inline bool AllFinite(const engine::Mesh& mesh) {
    for (const auto& v : mesh.Vertices())
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    for (const auto& uv : mesh.UV())
        if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) return false;
    return true;
}

}  // namespace hairtest
