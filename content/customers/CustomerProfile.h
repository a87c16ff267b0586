// CustomerProfile: what the authored description (assets/customers/customers.json)
// says about one customer, for the customer templates and their hair generators:
// who they are, their voice set, outfits and facial hair, and where the bald
// scalp lies for the generators to plant strands on.
#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Vector2.h"

namespace content {

struct CustomerProfile {
    int number = 0;
    std::string name;
    std::string skeletonPath;  // resource path of the skeleton file
    std::string atlasPath;     // resource path of the body-part atlas
    engine::Color skinTone;
    bool femaleVoice = false;  // CharacterScript.soundTestFemaleChar
    int outfits = 0;           // clothing skins "Clothes1" ... "Clothes" + outfits
    int hairColor = 1;         // HairColor index suggested for fresh strands
    bool beard = false;
    bool moustache = false;
    bool ponytail = false;
    // The scalp as an ellipse in the "head" bone's space (x up the head, y to the
    // left of the picture): centre and radii along x and y.
    engine::Vector2 scalpCentre;
    float scalpRadiusX = 0, scalpRadiusY = 0;
    float mouthHeight = 0;    // the "MOUTH" bone above the "head" bone
    engine::Vector2 eyeRest;  // the "EYE CTRL" bone's rest position
};

}  // namespace content
