/*
 * Turns customer profiles into object templates. Registration walks the library's profiles,
 * fetches skeleton data and voice clips, and hands them to a maker that measures the head and
 * chest bones and returns a template around a builder lambda. That lambda assembles the object
 * tree, placing generators, slots and emitters in head or chest space, and wires them into the
 * character script and the bone syncer. The manager's hairPiece must be set before registration,
 * because it is handed over at that moment.
 */
#include "content/customers/CustomerTemplates.h"

#include <string>

#include "content/customers/PonytailStrands.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/CharacterScript.h"
#include "game/character/HeadBoneSyncer.h"
#include "game/hair/HairGenerator.h"
#include "game/persistence/HairStateSaver.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector3;
using game::HairGenerator;

// The highest voice clip index a reaction plays, per voice set.
constexpr int kFemaleVoices = 25;
constexpr int kMaleVoices = 6;

// A bone's setup pose in the skeleton's space.
struct Pose {
    Vector3 position;
    float rotation = 0;
};

// Needs non-null data. A throwaway skeleton, not yet animated, is asked for the bone, and the pose
// is copied out before that skeleton is destroyed. An unknown bone gives the origin with no
// rotation, so the customer is still built, with that anchor at the root.
Pose SetupPose(const platform::skeleton::SkeletonDataRef& data, const char* bone) {
    platform::skeleton::Skeleton skeleton(data);
    const platform::skeleton::Bone* b = skeleton.FindBone(bone);
    if (!b) {
        engine::Log::Warning("Customers: skeleton {} has no bone \"{}\"", data->name, bone);
        return {};
    }
    return {b->WorldPosition(), b->WorldRotation()};
}

SceneObject& Child(SceneObject& parent, const char* name, Vector3 local, float angle = 0) {
    SceneObject& o = parent.GetScene().CreateObject(name, &parent.transform);
    o.transform.SetLocalPosition(local);
    o.transform.SetLocalEulerAngles({0, 0, angle});
    return o;
}

// Uses a skeleton-space pose as a local one under the root. The two match because the Spine child
// sits at the root's origin without rotation; moving Spine would need the same shift here.
SceneObject& Anchor(SceneObject& root, const char* name, const Pose& pose) {
    return Child(root, name, pose.position, pose.rotation);
}

engine::ParticleSystem& Emitter(SceneObject& parent, const char* name, Vector3 local, float radius) {
    auto& emitter = Child(parent, name, local).AddComponent<engine::ParticleSystem>();
    emitter.playOnAwake = false;
    emitter.shape = engine::ParticleShape::Circle;
    emitter.shapeRadius = radius;
    emitter.startLifetime = {1.5f};
    emitter.startSpeed = {0.3f};
    emitter.startSize = {0.4f};
    emitter.sortingOrder = 9000;
    return emitter;
}

// A head hair generator on the head anchor: upright in the scene (the anchor
// points up the head), its first row on an ellipse of the given radii in the
// head's space (along the head, across it).
HairGenerator& HeadGenerator(SceneObject& head, const char* name, Vector3 centre, float along, float across,
                             const engine::TemplateRef& hairPiece, int rows, int columns) {
    SceneObject& o = Child(head, name, centre, -90);
    auto& g = o.AddComponent<HairGenerator>();
    g.hairToInstance = hairPiece;
    g.rows = rows;
    g.hairNumber = columns;
    g.rowDeltaX = g.rowDeltaY = 0.12f;
    // The arcs' height uses radiusX and their reach radiusY; the first row sits one step inside.
    g.radiusX = along + g.rowDeltaX;
    g.radiusY = across + g.rowDeltaY;
    g.eulerOffsetActive = true;
    g.eulerOffset = -90;
    return g;
}

}  // namespace

std::string CustomerTemplatePath(int number) { return "Customers/customer_" + std::to_string(number); }

// A column value of n stands for n + 1 strands in a row. Customer 4 therefore has 3 x 21 + 2 x 20
// + 2 x 19 + 3 x 8 = 165 strands when the face rows are grown.
CustomerHair HairOf(int number) {
    // Front, lower, back, face: fuller heads for some, a short crop for others.
    static constexpr CustomerHair kHair[9] = {
        {3, 20, 2, 19, 2, 24, 0, 0},  // 1 Mia: long and full, ponytail strands
        {3, 18, 2, 17, 1, 20, 2, 7},  // 2 Leo: short, moustache
        {3, 22, 2, 21, 3, 26, 0, 0},  // 3 Zara: the fullest head
        {3, 20, 2, 19, 2, 18, 3, 7},  // 4: 165 strands with a beard
        {2, 18, 2, 17, 1, 22, 0, 0},  // 5
        {3, 20, 1, 19, 2, 24, 0, 0},  // 6
        {2, 16, 1, 15, 1, 18, 0, 0},  // 7: thin on top, ponytail strands
        {3, 21, 2, 20, 2, 22, 3, 8},  // 8: a big beard
        {2, 18, 2, 17, 2, 22, 0, 0},  // 9
    };
    // Numbers outside 1 to 9 fall back to the first entry, so 12 becomes 1 and reads index 0
    // instead of running past the table.
    return kHair[(number >= 1 && number <= 9 ? number : 1) - 1];
}

engine::TemplateRef MakeCustomerTemplate(const CustomerProfile& profile, platform::skeleton::SkeletonDataRef skeleton,
                                         std::vector<engine::AudioClipRef> voices, engine::TemplateRef hairPiece) {
    // Measured once per template, so the customers made from it share these poses. `skeleton` must
    // not be null here; registration skips customers without one.
    const Pose head = SetupPose(skeleton, game::HeadBoneSyncer::kHeadBone);
    const Pose chest = SetupPose(skeleton, game::HeadBoneSyncer::kChestBone);
    const CustomerHair hair = HairOf(profile.number);
    // The table's face rows count for a bearded or moustached profile alone. Otherwise the facial
    // generator is still made, with 0 rows, so the character and syncer references are filled
    // either way.
    const bool face = (profile.beard || profile.moustache) && hair.faceRows > 0;

    // Capturing by value copies the profile itself, not the reference, along with the voices and
    // poses, so the builder can run after this function's arguments are gone.
    return engine::MakeTemplate("Customer" + std::to_string(profile.number), [=](SceneObject& root) {
        auto& character = root.AddComponent<game::CharacterScript>();
        root.AddComponent<engine::AudioSource>();
        root.AddComponent<game::HairStateSaver>();
        character.soundTestFemaleChar = profile.femaleVoice;
        character.eyeRest = profile.eyeRest;
        character.sounds = voices;
        character.posOffset = {0, -5.8f, 0};
        character.presetSkin = game::CharacterScript::kDefaultClothes;

        SceneObject& spine = Child(root, "Spine", {});
        auto& animation = spine.AddComponent<platform::skeleton::SkeletonAnimation>();
        animation.skeletonData = skeleton;
        animation.startAnimation = "default";
        animation.sortingOrder = 0;
        auto& syncer = spine.AddComponent<game::HeadBoneSyncer>();
        character.boneGO = spine;

        // Head space: x up the head, y across it to the left of the picture.
        SceneObject& headAnchor = Anchor(root, "Head", head);
        SceneObject& chestAnchor = Anchor(root, "Chest", chest);
        syncer.headBoneObject = headAnchor;
        syncer.chestBoneObject = chestAnchor;

        const Vector3 scalp{profile.scalpCentre.x, profile.scalpCentre.y, 0};
        const float along = profile.scalpRadiusX, across = profile.scalpRadiusY;
        SceneObject& collider = Child(headAnchor, "HeadCollider", scalp);
        // The circle takes the longer radius to cover the whole ellipse: radii 1.5 and 1.2 give
        // 1.5, which overhangs the short sides by 0.3.
        collider.AddComponent<engine::CircleCollider2D>().radius = std::max(along, across);
        character.headBone = collider;

        auto& front = HeadGenerator(headAnchor, "hairGenerator", scalp, along, across, hairPiece, hair.frontRows,
                                    hair.frontColumns);
        front.test = true;
        front.offsetRange = hair.frontColumns / 2;
        front.peakOffSetRange = 2;
        front.rightOffsetRange = front.leftOffsetRange = 3;
        front.hairOffsetVertical = 0.25f;
        front.hairOffsetHorRight = front.hairOffsetHorLeft = 0.15f;
        // A centre 0.15 lower and a radius 0.2 shorter put the top of this ellipse 0.35 below the
        // front one's, so its first row starts lower on the head.
        auto& lower = HeadGenerator(headAnchor, "hairGeneratorLower", scalp + Vector3{-0.15f, 0, 0}, along - 0.2f,
                                    across - 0.1f, hairPiece, hair.lowerRows, hair.lowerColumns);
        lower.hairlineTest = true;
        // The top lies 0.3 below the front ellipse's (centre 0.4 lower, radius 0.1 longer),
        // slightly above the lower generator's 0.35.
        auto& back = HeadGenerator(headAnchor, "hairGeneratorBack", scalp + Vector3{-0.4f, 0, 0}, along + 0.1f,
                                   across - 0.1f, hairPiece, hair.backRows, hair.backColumns);
        back.backHair = true;
        back.hairColor = static_cast<game::HairScript::HairColor>(profile.hairColor);
        back.createRubberBandHair = profile.ponytail;

        // The moustache anchor follows the mouth; its fixed point sits at the
        // mouth (a beard round the jaw) or above it (a moustache on a
        // flat arc under the nose, hanging down to the lip).
        const float mouthHeight = profile.mouthHeight;
        // With mouthHeight 0.5 a beard gives -0.8 and a moustache -0.35. A profile with neither
        // flag takes the moustache value but grows no rows.
        const float vertical = profile.beard ? mouthHeight - 1.3f : mouthHeight + 0.45f - 1.3f;
        // The 1.3 cancels out again here, so a beard's anchor lands at mouthHeight and a
        // moustache's 0.8 x 0.45 = 0.36 above it: 0.5 and 0.86 for a mouthHeight of 0.5.
        SceneObject& moustacheAnchor =
            Child(headAnchor, "Moustache", {(vertical + 1.3f) * 0.8f + mouthHeight * 0.2f, 0, 0}, -90);
        auto& facial = moustacheAnchor.AddComponent<HairGenerator>();
        facial.hairToInstance = hairPiece;
        // A beard wins when both flags are set: the strands then use the beard's height and round
        // 1.4 radii, and isMustache stays false.
        facial.isMustache = profile.moustache && !profile.beard;
        facial.isFacialHair = true;
        facial.rows = face ? hair.faceRows : 0;
        facial.hairNumber = hair.faceColumns;
        facial.circleFill = -2;  // the lower half circle: round the chin or under the nose
        facial.radiusX = profile.beard ? 1.4f : 0.45f;
        facial.radiusY = profile.beard ? 1.4f : 0.9f;
        facial.rowDeltaX = facial.rowDeltaY = 0.15f;
        facial.mustacheOffsetVertical = vertical;
        syncer.mustacheBoneObject = moustacheAnchor;
        character.hairGenerator = front.GetObject();
        character.hairGeneratorLower = lower.GetObject();
        character.hairGeneratorBack = back.GetObject();
        character.hairGeneratorMustache = facial.GetObject();

        const float top = scalp.x + along;
        const float eyes = profile.scalpCentre.x - 0.05f;
        character.accessorySlotHair = Child(headAnchor, "accessorySlotHair", {top - 0.3f, 0, 0});
        character.accessorySlotGlasses = Child(headAnchor, "accessorySlotGlasses", {eyes, 0, 0});
        character.accessorySlotMask = Child(headAnchor, "accessorySlotMask", {mouthHeight, 0, 0});
        // y grows to the left of the picture, so the left ear takes +across and the right ear
        // -across.
        character.accessorySlotEarLeft = Child(headAnchor, "accessorySlotEarLeft", {eyes - 0.4f, across, 0});
        character.accessorySlotEarRight = Child(headAnchor, "accessorySlotEarRight", {eyes - 0.4f, -across, 0});
        character.accessorySlotNeck = Child(chestAnchor, "accessorySlotNeck", {3.1f, 0, 0});
        character.accessorySlotClothing = Child(chestAnchor, "accessorySlotClothing", {1.6f, 0, 0});

        character.bubbles = Emitter(headAnchor, "bubbles", scalp, across).GetObject();
        character.shavingCream = Emitter(headAnchor, "shavingCream", {mouthHeight - 0.3f, 0, 0}, 0.8f).GetObject();
        character.hairGel = Emitter(headAnchor, "hairGel", {top, 0, 0}, 0.5f).GetObject();

        // Last, so that it starts after the character has laid out the hair.
        if (profile.ponytail) root.AddComponent<PonytailStrands>().generator = back.GetObject();
    });
}

void RegisterCustomerTemplates(engine::Resources& resources, CustomerLibrary& library, game::GameManager& manager) {
    // Nulls first, so that number - 1 is a valid index below and skipped customers stay null in
    // their own place instead of shifting the later ones.
    manager.characterPrefab.assign(CustomerLibrary::kCustomers, nullptr);
    for (const CustomerProfile& profile : library.Profiles()) {
        // The number comes from the authored description and indexes characterPrefab, so profiles
        // out of range are passed over.
        if (profile.number < 1 || profile.number > CustomerLibrary::kCustomers) continue;
        auto skeleton = library.Skeleton(profile.number);
        if (!skeleton) {
            engine::Log::Error("Customers: customer {} has no usable skeleton; it cannot be seated", profile.number);
            continue;
        }
        std::vector<engine::AudioClipRef> voices(profile.femaleVoice ? kFemaleVoices : kMaleVoices);
        for (int i = 0; i < static_cast<int>(voices.size()); ++i) {
            // A clip's place in the vector is its index, so a missing clip leaves an empty entry
            // rather than moving the following ones down.
            const std::string path = CustomerLibrary::VoiceClipPath(profile.femaleVoice, i);
            // Indices no reaction plays have no clip.
            if (resources.Locate(path)) voices[i] = engine::AudioClip::Load(resources, path);
        }
        auto tmpl = MakeCustomerTemplate(profile, skeleton, std::move(voices), manager.hairPiece);
        resources.RegisterTemplate(CustomerTemplatePath(profile.number), tmpl);
        manager.characterPrefab[profile.number - 1] = tmpl;
    }
}

}  // namespace content
