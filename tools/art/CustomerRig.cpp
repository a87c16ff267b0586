/*
 * Builds the JSON for a customer's skeleton and a short description of the customer. MakeBones
 * works out the setup pose from the look, and Region then turns points in skeleton space into
 * offsets on a bone, which the skins collect by slot and attachment name. The animations refer to
 * the same bone, slot and attachment names as plain strings, so a renamed part has to change in
 * all these places. FaceOf is the shared source of the face's heights, used by the bones, the
 * attachments and the description alike.
 */
#include "tools/art/CustomerRig.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/Mathf.h"
#include "tools/art/CustomerAtlas.h"

namespace art {

namespace {

using nlohmann::ordered_json;
namespace Mathf = engine::Mathf;

// Rounds to three decimals, so 0.56789 becomes 0.568. Region also tests the rounded value, which
// makes any offset below 0.0005 count as zero.
float Round3(float v) { return std::round(v * 1000.0f) / 1000.0f; }

std::string HexColor(engine::Color c) {
    // Clamping first keeps each channel within two hex digits, and adding 0.5 rounds to the
    // nearest step: 0.5 gives 128, written as 80.
    auto byte = [](float v) { return int(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    // Six digits and the terminating zero need seven characters. Alpha is not written.
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

// x, y and rotation are relative to the parent and are what the JSON holds. The world values are
// derived in Bones::Add and serve only to place regions.
struct BoneDef {
    std::string name, parent;
    float x, y, rotation;
    // Setup pose in skeleton space (no bone is scaled).
    float worldX = 0, worldY = 0, worldRotation = 0;
};

// The skeleton's bones in their setup pose, parents first.
class Bones {
public:
    void Add(std::string name, std::string parent, float x, float y, float rotation = 0) {
        BoneDef b{std::move(name), std::move(parent), x, y, rotation};
        // The world pose is worked out at once from the parent's, so a parent has to be added
        // before its children. A parent that isn't found, such as the root's empty one, makes the
        // bone's own values its world pose.
        if (const BoneDef* p = Find(b.parent)) {
            float rad = p->worldRotation * Mathf::Deg2Rad;
            // Turns the offset by the parent's world rotation and adds the parent's position.
            // Under the chest, which is turned by 90 degrees, an offset of {1, 0} ends up one unit
            // higher and {0, 1} one unit to the left.
            b.worldX = p->worldX + std::cos(rad) * x - std::sin(rad) * y;
            b.worldY = p->worldY + std::sin(rad) * x + std::cos(rad) * y;
            b.worldRotation = p->worldRotation + rotation;
        } else {
            b.worldX = x, b.worldY = y, b.worldRotation = rotation;
        }
        bones_.push_back(std::move(b));
    }
    // Returns null for an unknown name. The pointer goes into the vector, so it is valid only
    // until the next Add.
    const BoneDef* Find(const std::string& name) const {
        for (const auto& b : bones_)
            if (b.name == name) return &b;
        return nullptr;
    }
    // Lists the bones in the order they were added, parents before children. Zero values and the
    // root's missing parent are left out.
    ordered_json Json() const {
        ordered_json list = ordered_json::array();
        for (const auto& b : bones_) {
            ordered_json j{{"name", b.name}};
            if (!b.parent.empty()) j["parent"] = b.parent;
            if (b.x != 0) j["x"] = Round3(b.x);
            if (b.y != 0) j["y"] = Round3(b.y);
            if (b.rotation != 0) j["rotation"] = Round3(b.rotation);
            list.push_back(std::move(j));
        }
        return list;
    }

private:
    std::vector<BoneDef> bones_;
};

// A region placed upright with its origin at a skeleton-space point, in the bone's space.
ordered_json Region(const CustomerLook& look, const Bones& bones, const std::string& bone, const std::string& region,
                    float worldX, float worldY) {
    // A new part needs its region in the atlas layout and its bone in MakeBones before it can be
    // placed here, since both lookups are used directly.
    const AtlasRegion* r = CustomerAtlasLayout().Find(region);
    const BoneDef* b = bones.Find(bone);
    // Undoes the bone's world pose: subtract its position, then turn by the opposite angle. On a
    // bone at 90 degrees, a point one unit above it becomes {1, 0}.
    float rad = -b->worldRotation * Mathf::Deg2Rad, dx = worldX - b->worldX, dy = worldY - b->worldY;
    float x = std::cos(rad) * dx - std::sin(rad) * dy, y = std::sin(rad) * dx + std::cos(rad) * dy;
    // Cancels the bone's rotation so that the picture stands upright in the setup pose. remainder
    // brings the angle into -180 to 180: an arm bone at 270 degrees gives 90 and not -270.
    float rotation = std::remainder(-b->worldRotation, 360.0f);
    ordered_json j{{"texture", "customer_" + std::to_string(look.number)},
                   {"rect", {r->x, r->y, r->width, r->height}},
                   {"pivot", {Round3(r->pivotX), Round3(r->pivotY)}},
                   {"pixelsPerUnit", Body::kPixelsPerUnit}};
    // Tested after rounding, because the sine and cosine leave tiny remainders where the exact
    // result would be zero.
    if (Round3(x) != 0) j["x"] = Round3(x);
    if (Round3(y) != 0) j["y"] = Round3(y);
    if (Round3(rotation) != 0) j["rotation"] = Round3(rotation);
    return j;
}

// Where the face sits for a look, in skeleton space.
struct Face {
    float eyeY, mouthY, noseY, browY, earX, earY, faceBone;
};

Face FaceOf(const CustomerLook& look) {
    Face f{};
    float centre = Body::HeadCentreY();
    f.eyeY = centre + look.eyeHeight;
    f.mouthY = centre + look.mouthHeight;
    // The nose sits 56 % of the way from the eyes down to the mouth. With eyes at 6 and mouth at 5
    // that is 5.44.
    f.noseY = f.eyeY - 0.56f * (f.eyeY - f.mouthY);
    // 0.3 above the top of the eye, so larger eyes push the brows up.
    f.browY = f.eyeY + look.eyeRy + 0.3f;
    // Slightly less than the head's half width, so the ear's inner part lies behind the head,
    // whose slot comes later in Slots.
    f.earX = look.headHalfWidth * 0.97f;
    f.earY = f.eyeY - 0.2f;
    // Chosen so that a bone EyeRest further up from the face bone lands exactly at eye height.
    // MakeBones puts EYE CTRL there.
    f.faceBone = f.eyeY - Body::HeadBoneY() - Body::EyeRest(look.number);
    return f;
}

Bones MakeBones(const CustomerLook& look) {
    Face f = FaceOf(look);
    Bones b;
    b.Add("root", "", 0, 0);
    b.Add("chair", "root", 0, 0);
    b.Add("hips", "root", 0, 0);
    // Turned by 90 degrees, so for everything below the chest x points up the body and y to the
    // left of the picture.
    b.Add("chest", "root", 0, Body::kChestY, 90);
    // Another 180 degrees makes the arm bones point downwards, at 270 degrees in the skeleton. A
    // positive y offset is to the left, which is why the left arm has the plus sign.
    b.Add("arm left", "chest", Body::kShoulderUp, Body::kShoulderX, 180);
    b.Add("arm right", "chest", Body::kShoulderUp, -Body::kShoulderX, 180);
    b.Add("neck", "chest", Body::kNeckUp, 0);
    b.Add("head", "neck", Body::kHeadUp, 0);
    b.Add("face", "head", f.faceBone, 0);
    b.Add("EYE CTRL", "face", Body::EyeRest(look.number), 0);
    // In the face's space x runs up the face and y to the left of the picture.
    float browUp = f.browY - f.eyeY + Body::EyeRest(look.number);
    // The face bone lies EyeRest below the eyes, so browUp is that distance plus the brow's height
    // above the eye.
    b.Add("brow left", "face", browUp, look.eyeSpacing);
    b.Add("brow right", "face", browUp, -look.eyeSpacing);
    // Hangs on the head and not on the face, so moving the face bone carries the eyes, brows and
    // nose but leaves the mouth in place.
    b.Add("MOUTH", "head", f.mouthY - Body::HeadBoneY(), 0);
    return b;
}

// `name` is the key that skins and animations use, `bone` is what the slot follows, and `setup`
// names an attachment, not an atlas region.
struct SlotDef {
    const char* name;
    const char* bone;
    const char* setup;  // null: nothing shown in the setup pose
};

const std::vector<SlotDef>& Slots() {
    // Listed from back to front: the chair and legs, then the body, the head and the features on
    // it. Insert a new slot at its depth. The list is built on the first call and shared
    // afterwards.
    static const std::vector<SlotDef> slots = {
        {"chair back", "chair", "chair back"},
        {"chair base", "chair", "chair base"},
        {"chair seat", "chair", "chair seat"},
        {"legs", "hips", "legs"},
        {"arm left", "arm left", "arm left"},
        {"arm right", "arm right", "arm right"},
        {"neck", "neck", "neck"},
        {"torso", "chest", "torso"},
        {"ear left", "head", "ear left"},
        {"ear right", "head", "ear right"},
        {"head", "head", "head"},
        {"eye white left", "face", "eye white"},
        {"eye white right", "face", "eye white"},
        {"pupil left", "EYE CTRL", "pupil"},
        {"pupil right", "EYE CTRL", "pupil"},
        {"eyelid left", "face", nullptr},
        {"eyelid right", "face", nullptr},
        {"brow left", "brow left", "brow left"},
        {"brow right", "brow right", "brow right"},
        {"nose", "face", "nose"},
        {"mouth", "MOUTH", "mouth smile"},
    };
    return slots;
}

ordered_json SlotsJson() {
    ordered_json list = ordered_json::array();
    for (const SlotDef& s : Slots()) {
        ordered_json j{{"name", s.name}, {"bone", s.bone}};
        // Without the key the slot starts empty, as the eyelids do until an animation shows one.
        if (s.setup) j["attachment"] = s.setup;
        list.push_back(std::move(j));
    }
    return list;
}

// The clothes of one outfit: torso and both sleeves.
ordered_json ClothesEntries(const CustomerLook& look, const Bones& bones, int outfit) {
    // The suffix goes only into the region name. The slot and attachment names stay the same for
    // every outfit, so changing the skin changes the clothes while the slots and animations need
    // no change.
    std::string suffix = " " + OutfitSuffix(outfit);
    ordered_json a;
    // This is the very point where MakeBones puts the arm bone, so the offset comes out as zero
    // and only the rotation is written. If the two differed, the sleeve would no longer turn about
    // the shoulder.
    a["arm left"]["arm left"] =
        Region(look, bones, "arm left", "arm left" + suffix, -Body::kShoulderX, Body::kChestY + Body::kShoulderUp);
    a["arm right"]["arm right"] =
        Region(look, bones, "arm right", "arm right" + suffix, Body::kShoulderX, Body::kChestY + Body::kShoulderUp);
    a["torso"]["torso"] = Region(look, bones, "chest", "torso" + suffix, 0, Body::kChestY);
    return a;
}

// The body, face, chair and, so no customer is ever drawn without them, the default clothes.
ordered_json BaseEntries(const CustomerLook& look, const Bones& bones) {
    Face f = FaceOf(look);
    float headY = Body::HeadCentreY(), s = look.eyeSpacing;
    ordered_json a;
    for (const char* part : {"chair back", "chair base", "chair seat"})
        a[part][part] = Region(look, bones, "chair", part, 0, 0);
    a["legs"]["legs"] = Region(look, bones, "hips", "legs", 0, 0);
    a["neck"]["neck"] = Region(look, bones, "neck", "neck", 0, Body::kChestY + Body::kNeckUp);
    a["ear left"]["ear left"] = Region(look, bones, "head", "ear left", -f.earX, f.earY);
    a["ear right"]["ear right"] = Region(look, bones, "head", "ear right", f.earX, f.earY);
    a["head"]["head"] = Region(look, bones, "head", "head", 0, headY);
    // Left of the picture is negative x. Eye whites, pupils and lids use one region for both
    // sides; the brows have a mirrored region each.
    for (auto [slot, x] : {std::pair{"left", -s}, std::pair{"right", s}}) {
        std::string side = slot;
        a["eye white " + side]["eye white"] = Region(look, bones, "face", "eye white", x, f.eyeY);
        a["pupil " + side]["pupil"] = Region(look, bones, "EYE CTRL", "pupil", x, f.eyeY);
        // Every lid is registered under its own name in both slots, since an animation can show
        // only what a skin provides. The mouths below work the same way in a single slot.
        for (const std::string& lid : EyelidNames())
            a["eyelid " + side][lid] = Region(look, bones, "face", lid, x, f.eyeY);
        a["brow " + side]["brow " + side] = Region(look, bones, "brow " + side, "brow " + side, x, f.browY);
    }
    a["nose"]["nose"] = Region(look, bones, "face", "nose", 0, f.noseY);
    for (const std::string& mouth : MouthNames()) a["mouth"][mouth] = Region(look, bones, "MOUTH", mouth, 0, f.mouthY);
    ordered_json clothes = ClothesEntries(look, bones, 0);
    // Copies the three clothing slots of outfit 0 in beside the body's slots. The names don't
    // overlap, so nothing is replaced.
    for (auto& [slot, entries] : clothes.items()) a[slot] = entries;
    return a;
}

// Builds one animation's timelines. Every key but the last eases in and out.
class Anim {
public:
    // Collects the timelines in one JSON object. The methods return the object itself so that
    // calls can be chained; a second call for the same bone and kind of timeline replaces the
    // first.
    Anim(std::string name, float duration) : json_{{"name", std::move(name)}, {"duration", duration}} {}

    // Angles are degrees added to the setup pose, and keys are written in the order given, so list
    // them by rising time.
    Anim& Rotate(const std::string& bone, std::vector<std::pair<float, float>> keys) {
        ordered_json list = ordered_json::array();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            ordered_json k{{"time", keys[i].first}, {"angle", keys[i].second}};
            // The curve describes the way to the next key, which the last one doesn't have.
            if (i + 1 < keys.size()) k["curve"] = {0.25, 0, 0.75, 1};
            list.push_back(std::move(k));
        }
        json_["bones"][bone]["rotate"] = std::move(list);
        return *this;
    }
    // Offsets in the parent bone's space.
    Anim& Move(const std::string& bone, std::vector<std::array<float, 3>> keys) {
        ordered_json list = ordered_json::array();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            ordered_json k{{"time", keys[i][0]}, {"x", keys[i][1]}, {"y", keys[i][2]}};
            if (i + 1 < keys.size()) k["curve"] = {0.25, 0, 0.75, 1};
            list.push_back(std::move(k));
        }
        json_["bones"][bone]["translate"] = std::move(list);
        return *this;
    }
    Anim& Show(const std::string& slot, std::vector<std::pair<float, std::optional<std::string>>> keys) {
        ordered_json list = ordered_json::array();
        // An empty name becomes JSON null, which clears the slot. These keys switch at once and
        // have no curve.
        for (auto& [time, name] : keys)
            list.push_back(ordered_json{{"time", time}, {"name", name ? ordered_json(*name) : ordered_json(nullptr)}});
        json_["slots"][slot]["attachment"] = std::move(list);
        return *this;
    }
    Anim& Eyes(std::vector<std::pair<float, std::optional<std::string>>> keys) {
        // The first call gets a copy because the keys are needed again for the other eye.
        Show("eyelid left", keys);
        return Show("eyelid right", std::move(keys));
    }
    // Both brows up (positive) or down, in the face's space.
    Anim& Brows(std::vector<std::pair<float, float>> keys) {
        std::vector<std::array<float, 3>> moves;
        // The amount goes into x, since x runs up the face in the space of the brows' parent.
        for (auto [t, up] : keys) moves.push_back({t, up, 0});
        Move("brow left", moves);
        return Move("brow right", std::move(moves));
    }
    // The inner ends of the brows up (sad) by `angle` degrees: turning the left
    // brow counter-clockwise lifts its inner end.
    Anim& Worried(std::vector<std::pair<float, float>> keys) {
        // The right brow gets the same keys with the opposite sign: 14 on the left becomes -14 on
        // the right, which lifts both inner ends.
        auto mirrored = keys;
        for (auto& k : mirrored) k.second = -k.second;
        Rotate("brow left", std::move(keys));
        return Rotate("brow right", std::move(mirrored));
    }
    // Can be called only on an object that is given up, as it moves the JSON out instead of
    // copying it.
    ordered_json Json() && { return std::move(json_); }

private:
    ordered_json json_;
};

using Name = std::optional<std::string>;
// Stands for an empty slot in the keys below; on an eyelid slot it means an open eye.
const Name kNone = std::nullopt;

std::vector<Anim> Animations() {
    // The arm bones hang at 270 degrees, so a negative angle swings the left arm outwards and a
    // positive one the right arm. The chest moves in the root's unturned space, with x sideways
    // and y up. The chains return a reference, so std::move is needed to avoid copying each
    // finished animation.
    std::vector<Anim> a;
    // Resting: breathing, the head drifting a little, a friendly smile.
    a.push_back(std::move(Anim("default", 3.0f)
                              .Move("chest", {{0, 0, 0}, {1.5f, 0, 0.05f}, {3.0f, 0, 0}})
                              .Rotate("head", {{0, 0}, {1.5f, 1.2f}, {3.0f, 0}})
                              .Rotate("arm left", {{0, 0}, {1.5f, 1.5f}, {3.0f, 0}})
                              .Rotate("arm right", {{0, 0}, {1.5f, -1.5f}, {3.0f, 0}})
                              .Show("mouth", {{0, "mouth smile"}})
                              .Eyes({{0, kNone}})));
    // The lid is shut from 0.04 to 0.16 s. Only the eyelid slots have timelines here; the body and
    // mouth are left alone.
    a.push_back(std::move(Anim("default blink", 0.22f).Eyes({{0, kNone}, {0.04f, "eyelid closed"}, {0.16f, kNone}})));
    // The swings die away: the head's peaks go 6, 5, 4 degrees and the chest's hops 0.12, 0.1,
    // 0.08.
    a.push_back(std::move(
        Anim("laughing", 1.8f)
            .Show("mouth", {{0, "mouth laugh"}, {1.65f, "mouth smile"}})
            .Eyes({{0, "eyelid happy"}, {1.65f, kNone}})
            .Rotate("head",
                    {{0, 0}, {0.15f, 6}, {0.35f, -2}, {0.55f, 5}, {0.75f, -2}, {0.95f, 4}, {1.2f, -1}, {1.5f, 0}})
            .Move("chest", {{0, 0, 0},
                            {0.2f, 0, 0.12f},
                            {0.4f, 0, 0},
                            {0.6f, 0, 0.1f},
                            {0.8f, 0, 0},
                            {1.0f, 0, 0.08f},
                            {1.2f, 0, 0}})
            .Brows({{0, 0}, {0.1f, 0.1f}, {1.4f, 0.1f}, {1.6f, 0}})
            .Rotate("arm left", {{0, 0}, {0.3f, -10}, {1.3f, -8}, {1.7f, 0}})
            .Rotate("arm right", {{0, 0}, {0.3f, 10}, {1.3f, 8}, {1.7f, 0}})));
    a.push_back(std::move(Anim("surprised", 1.4f)
                              .Show("mouth", {{0, "mouth surprised"}, {1.25f, "mouth smile"}})
                              .Brows({{0, 0}, {0.08f, 0.22f}, {1.0f, 0.2f}, {1.3f, 0}})
                              .Rotate("head", {{0, 0}, {0.1f, -3}, {0.3f, 2}, {0.5f, 0}})
                              .Move("chest", {{0, 0, 0}, {0.1f, 0, 0.15f}, {0.4f, 0, 0}})
                              .Rotate("arm left", {{0, 0}, {0.12f, -14}, {1.0f, -10}, {1.35f, 0}})
                              .Rotate("arm right", {{0, 0}, {0.12f, 14}, {1.0f, 10}, {1.35f, 0}})));
    a.push_back(std::move(Anim("sad emotion", 2.0f)
                              .Show("mouth", {{0, "mouth sad"}, {1.85f, "mouth smile"}})
                              .Eyes({{0, kNone}, {0.1f, "eyelid half"}, {1.85f, kNone}})
                              .Worried({{0, 0}, {0.3f, 14}, {1.6f, 12}, {1.95f, 0}})
                              .Rotate("head", {{0, 0}, {0.4f, 7}, {1.5f, 6}, {2.0f, 0}})
                              .Move("chest", {{0, 0, 0}, {0.4f, 0, -0.12f}, {1.5f, 0, -0.1f}, {2.0f, 0, 0}})));
    // The head swings to both sides with shrinking angles and comes to rest at 1.1 s, the moment
    // the eyes open again.
    a.push_back(std::move(
        Anim("idle with head shake", 1.4f)
            .Rotate("head",
                    {{0, 0}, {0.12f, 9}, {0.28f, -9}, {0.44f, 8}, {0.6f, -7}, {0.76f, 5}, {0.92f, -3}, {1.1f, 0}})
            .Eyes({{0, "eyelid closed"}, {1.1f, kNone}})
            .Show("mouth", {{0, "mouth eww"}, {1.15f, "mouth smile"}})
            .Brows({{0, 0}, {0.1f, -0.06f}, {1.0f, -0.06f}, {1.2f, 0}})));
    // The right arm goes from 270 to 340 degrees, almost level and pointing outwards, and sinks
    // slightly to 336 while the pose is held.
    a.push_back(std::move(Anim("PIC POSE 1", 2.2f)
                              .Show("mouth", {{0, "mouth grin"}, {2.05f, "mouth smile"}})
                              .Rotate("head", {{0, 0}, {0.3f, 10}, {1.8f, 10}, {2.1f, 0}})
                              .Brows({{0, 0}, {0.2f, 0.12f}, {1.8f, 0.12f}, {2.1f, 0}})
                              .Move("chest", {{0, 0, 0}, {0.3f, 0.15f, 0}, {1.8f, 0.15f, 0}, {2.1f, 0, 0}})
                              .Rotate("arm right", {{0, 0}, {0.35f, 70}, {1.8f, 66}, {2.15f, 0}})));
    // Uses Show for the left lid instead of Eyes, so only that eye closes and the pose is a wink.
    a.push_back(std::move(Anim("PIC POSE 2", 2.2f)
                              .Show("mouth", {{0, "mouth smile"}})
                              .Show("eyelid left", {{0, kNone}, {0.2f, "eyelid happy"}, {1.9f, kNone}})
                              .Rotate("head", {{0, 0}, {0.3f, -9}, {1.8f, -9}, {2.1f, 0}})
                              .Rotate("brow left", {{0, 0}, {0.2f, -8}, {1.9f, -8}, {2.1f, 0}})
                              .Move("chest", {{0, 0, 0}, {0.3f, -0.15f, 0}, {1.8f, -0.15f, 0}, {2.1f, 0, 0}})
                              .Rotate("arm left", {{0, 0}, {0.35f, -60}, {1.8f, -56}, {2.15f, 0}})));
    a.push_back(std::move(Anim("SAD POSE", 2.4f)
                              .Show("mouth", {{0, "mouth sad"}, {2.25f, "mouth smile"}})
                              .Eyes({{0, "eyelid half"}, {2.25f, kNone}})
                              .Worried({{0, 0}, {0.3f, 16}, {2.0f, 16}, {2.35f, 0}})
                              .Rotate("head", {{0, 0}, {0.4f, 9}, {2.0f, 9}, {2.4f, 0}})
                              .Move("chest", {{0, 0, 0}, {0.4f, 0, -0.15f}, {2.0f, 0, -0.15f}, {2.4f, 0, 0}})));
    a.push_back(
        std::move(Anim("SMILE POSE", 2.2f)
                      .Show("mouth", {{0, "mouth grin"}, {2.05f, "mouth smile"}})
                      .Eyes({{0, "eyelid happy"}, {2.05f, kNone}})
                      .Rotate("head", {{0, 0}, {0.3f, 5}, {1.8f, 5}, {2.1f, 0}})
                      .Move("chest", {{0, 0, 0}, {0.25f, 0, 0.08f}, {0.5f, 0, 0}, {0.75f, 0, 0.06f}, {1.0f, 0, 0}})));
    a.push_back(std::move(Anim("SURPRISE POSE", 2.2f)
                              .Show("mouth", {{0, "mouth surprised"}, {2.05f, "mouth smile"}})
                              .Brows({{0, 0}, {0.15f, 0.22f}, {1.8f, 0.22f}, {2.1f, 0}})
                              .Rotate("head", {{0, 0}, {0.2f, -4}, {1.8f, -4}, {2.1f, 0}})
                              .Rotate("arm left", {{0, 0}, {0.25f, -28}, {1.8f, -26}, {2.15f, 0}})
                              .Rotate("arm right", {{0, 0}, {0.25f, 28}, {1.8f, 26}, {2.15f, 0}})));
    a.push_back(std::move(Anim("idle 1", 3.5f)
                              .Rotate("head", {{0, 0}, {0.6f, 8}, {1.6f, 8}, {2.2f, -8}, {3.0f, -8}, {3.5f, 0}})
                              .Show("mouth", {{0, "mouth smile"}, {0.3f, "mouth neutral"}, {3.2f, "mouth smile"}})
                              .Brows({{0, 0}, {0.6f, 0.06f}, {3.0f, 0.06f}, {3.5f, 0}})));
    {
        // Eight beats of 0.4 s alternate between a round mouth with the head at 4 degrees and a
        // neutral mouth at -4. Beat 3, for example, is at 1.2 s with the neutral mouth.
        Anim hum("idle 2", 3.2f);
        std::vector<std::pair<float, Name>> mouth;
        std::vector<std::pair<float, float>> sway;
        for (int i = 0; i < 8; ++i) {
            mouth.push_back({0.4f * float(i), i % 2 ? Name("mouth neutral") : Name("mouth o")});
            sway.push_back({0.4f * float(i), i % 2 ? -4.0f : 4.0f});
        }
        // The ninth key falls on the animation's end, 8 * 0.4 = 3.2 s, and brings mouth and head
        // back to rest.
        mouth.push_back({3.2f, "mouth smile"});
        sway.push_back({3.2f, 0});
        hum.Show("mouth", mouth).Rotate("head", sway).Eyes({{0, "eyelid happy"}, {3.1f, kNone}});
        a.push_back(std::move(hum));
    }
    a.push_back(std::move(
        Anim("idle 3", 3.2f)
            .Show("mouth", {{0, "mouth smile"}, {0.4f, "mouth surprised"}, {2.0f, "mouth o"}, {2.5f, "mouth smile"}})
            .Eyes({{0, kNone}, {0.4f, "eyelid half"}, {1.2f, "eyelid closed"}, {2.2f, "eyelid half"}, {2.7f, kNone}})
            .Rotate("head", {{0, 0}, {0.6f, -5}, {2.0f, -5}, {2.6f, 0}})
            .Rotate("arm left", {{0, 0}, {0.8f, -35}, {2.0f, -35}, {2.7f, 0}})
            .Rotate("arm right", {{0, 0}, {0.8f, 35}, {2.0f, 35}, {2.7f, 0}})
            .Brows({{0, 0}, {0.6f, 0.1f}, {2.0f, 0.1f}, {2.6f, 0}})));
    // The brows bounce three times, once every 0.6 s, while the head stays tilted.
    a.push_back(
        std::move(Anim("idle 4", 3.0f)
                      .Show("mouth", {{0, "mouth grin"}, {2.7f, "mouth smile"}})
                      .Brows({{0, 0}, {0.3f, 0.14f}, {0.6f, 0}, {0.9f, 0.14f}, {1.2f, 0}, {1.5f, 0.14f}, {1.8f, 0}})
                      .Rotate("head", {{0, 0}, {0.5f, 4}, {2.5f, 4}, {3.0f, 0}})));
    // A swivel of the chair as the tool pages slide; the game starts it 0.2 s in,
    // so the first 0.2 s stay at rest.
    for (float dir : {1.0f, -1.0f}) {
        Anim slide(dir > 0 ? "slide right" : "slide left", 1.05f);
        // Moving the root takes the chair and customer along together. They go 0.7 to one side,
        // swing back past the middle by 0.15 and settle. `dir` mirrors every offset and angle, and
        // the positive lean on a move to the right makes the upper body trail behind. Most of the
        // head's keys come 0.05 s after the chest's, so it follows loosely.
        slide
            .Move("root", {{0, 0, 0},
                           {0.2f, 0, 0},
                           {0.4f, dir * 0.7f, 0},
                           {0.65f, dir * -0.15f, 0},
                           {0.85f, dir * 0.05f, 0},
                           {1.05f, 0, 0}})
            .Rotate("chest", {{0, 0}, {0.2f, 0}, {0.4f, dir * 5}, {0.65f, dir * -3}, {0.85f, dir * 1}, {1.05f, 0}})
            .Rotate("head", {{0, 0}, {0.25f, 0}, {0.45f, dir * 5}, {0.7f, dir * -4}, {0.9f, dir * 1}, {1.05f, 0}});
        a.push_back(std::move(slide));
    }
    return a;
}

}  // namespace

ordered_json CustomerSkeleton(const CustomerLook& look) {
    Bones bones = MakeBones(look);
    ordered_json skins = ordered_json::array();
    // This skin holds the whole customer including outfit 0; the others hold only the torso and
    // sleeves.
    skins.push_back({{"name", "test"}, {"attachments", BaseEntries(look, bones)}});
    skins.push_back({{"name", "default clothes"}, {"attachments", ClothesEntries(look, bones, 0)}});
    // Starts at 1 because outfit 0 is already the skin "default clothes".
    for (int o = 1; o < kOutfits; ++o)
        skins.push_back({{"name", "Clothes" + std::to_string(o)}, {"attachments", ClothesEntries(look, bones, o)}});
    ordered_json animations = ordered_json::array();
    // Json works only on an object being given up, hence the move; the list isn't used again.
    for (Anim& a : Animations()) animations.push_back(std::move(a).Json());
    return {{"name", "customer" + std::to_string(look.number)},
            {"bones", bones.Json()},
            {"slots", SlotsJson()},
            {"skins", std::move(skins)},
            {"animations", std::move(animations)}};
}

ordered_json CustomerDescription(const CustomerLook& look) {
    std::string n = std::to_string(look.number);
    // Measured from the head bone along its x axis, which points up the head. For the same reason
    // the scalp's radiusX below is the half height and radiusY the half width.
    float scalpUp = Body::kHeadCentreUp;
    // The outfit count leaves out the default clothes and so equals the number of "Clothes" skins.
    // The mouth and eyeRest values repeat the offsets of the bones MOUTH and EYE CTRL in
    // MakeBones; keep them in step.
    return {{"number", look.number},
            {"name", look.name},
            {"skeleton", "customers/customer_" + n},
            {"atlas", "customers/customer_" + n + ".png"},
            {"skinTone", HexColor(look.skin)},
            {"voice", look.femaleVoice ? "female" : "male"},
            {"outfits", kOutfits - 1},
            {"hairColor", look.hairColor},
            {"beard", look.beard},
            {"moustache", look.moustache},
            {"ponytail", look.ponytail},
            {"scalp",
             {{"x", Round3(scalpUp)},
              {"y", 0},
              {"radiusX", Round3(look.headHalfHeight)},
              {"radiusY", Round3(look.headHalfWidth)}}},
            {"mouth", Round3(FaceOf(look).mouthY - Body::HeadBoneY())},
            {"eyeRest", {Body::EyeRest(look.number), 0}}};
}

}  // namespace art
