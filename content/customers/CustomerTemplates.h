// The nine customer templates (GameManager.characterPrefab). Each customer is a
// root carrying CharacterScript, its voice source and its style saver; a "Spine"
// child with the skeleton and the HeadBoneSyncer; anchors that follow the head,
// chest and mouth bones and carry the four hair generators, the seven accessory
// slots, the head's trigger collider and the foam, shaving-cream and gel
// emitters. The anchors start on the skeleton's setup pose, so the generators
// plant the strands on the head before the first frame has moved anything.
// Head hair generators stand upright in the scene (their anchor points up the
// head), so strands hang down whatever the head does when they are planted.
#pragma once

#include <vector>

#include "content/customers/CustomerLibrary.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/audio/AudioClip.h"
#include "game/core/GameManager.h"

namespace content {

// Resource path of customer n's template: "Customers/customer_" + n.
std::string CustomerTemplatePath(int number);

// The hair of one customer: rows and columns - 1 of the four generators (front,
// lower, back, moustache/beard); a generator with 0 rows grows nothing.
struct CustomerHair {
    int frontRows, frontColumns;
    int lowerRows, lowerColumns;
    int backRows, backColumns;
    int faceRows, faceColumns;
};
// The authored hair of customer n (1 to 9).
CustomerHair HairOf(int number);

// One customer's template; `voices` holds the clips at the reaction table's indices.
engine::TemplateRef MakeCustomerTemplate(const CustomerProfile& profile, platform::skeleton::SkeletonDataRef skeleton,
                                         std::vector<engine::AudioClipRef> voices, engine::TemplateRef hairPiece);

// Makes the templates of every customer the library describes, registers each
// under CustomerTemplatePath and fills the manager's characterPrefab in number
// order (a customer whose skeleton cannot be read is logged and left empty).
void RegisterCustomerTemplates(engine::Resources& resources, CustomerLibrary& library, game::GameManager& manager);

}  // namespace content
