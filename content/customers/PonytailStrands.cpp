/*
 * Resolves its handle once at start and has the back generator make the rubber-band strands; a
 * missing object or component gives a warning and no strands.
 */
#include "content/customers/PonytailStrands.h"

#include "engine/Log.h"
#include "game/hair/HairGenerator.h"

namespace content {

void PonytailStrands::Start() {
    engine::SceneObject* object = generator.Get();
    auto* back = object ? object->GetComponent<game::HairGenerator>() : nullptr;
    if (!back) {
        engine::Log::Warning("PonytailStrands: {} has no back hair generator; no ponytail", GetObject().name);
        return;
    }
    back->CreateRubberBandHair();
}

}  // namespace content
