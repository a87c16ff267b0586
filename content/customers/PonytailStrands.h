// PonytailStrands: the authored event of a customer who wears a ponytail. On the
// customer's first frame, after the CharacterScript beside it has laid out the
// hair, the back hair generator makes its two rubber-band strands; they stay
// hidden (shaved) until the rubber band ties them. It must be added after the
// customer's CharacterScript so that it starts after it: the strands then follow
// the generator's own strands among its children, where the style files keep
// them out of the way of the strands' saved records.
#pragma once

#include "engine/Scene.h"

namespace content {

class PonytailStrands : public engine::Component {
public:
    // The back hair generator's object.
    engine::Handle<engine::SceneObject> generator;

    void Start() override;
};

}  // namespace content
