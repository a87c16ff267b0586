// CustomerLook: how each of the nine customers looks and sits, the one place
// both the painter (their atlas) and the rig author (their skeleton file and
// description) read from, so the pictures and the skeletons cannot drift apart.
// Units are scene units; "left" is the left of the picture.
#pragma once

#include <array>
#include <string>

#include "engine/Color.h"

namespace art {

enum class FaceShape { Round, Oval, Square, Heart, Pear, Long, Egg, Wide, Chubby };
enum class NoseShape { Button, Round, Long, Wide, Small };
enum class Pattern { Plain, Stripes, Dots, Checks, Stars, Collar, Overalls, Hearts };
enum class Neckline { Crew, Vee, Collar, Round };

struct Outfit {
    Pattern pattern;
    engine::Color main;
    engine::Color accent;
    Neckline neckline;
};

// The default clothes first, then the clothing skins "Clothes1" upwards.
constexpr int kOutfits = 5;

struct CustomerLook {
    int number;
    std::string name;
    engine::Color skin;
    engine::Color lips;
    engine::Color iris;
    engine::Color brows;  // also the hair colour the description suggests
    int hairColor;        // HairColor index, black 0 ... pink 9
    FaceShape face;
    float headHalfWidth, headHalfHeight;
    float eyeHeight;   // eye centres above the head centre (negative: below)
    float eyeSpacing;  // half the distance between the eyes
    float eyeRx, eyeRy;
    float browTilt;  // degrees, positive lifts the outer ends
    NoseShape nose;
    float mouthHeight;  // below the head centre
    bool freckles;
    bool lashes;
    engine::Color trousers;
    engine::Color shoes;
    std::array<Outfit, kOutfits> outfits;
    // Authored for the game: voice set and facial hair.
    bool femaleVoice;
    bool beard;
    bool moustache;
    bool ponytail;
};

const std::array<CustomerLook, 9>& CustomerLooks();

// Where the body sits in the setup pose (skeleton space, the seat's top centre at the origin).
namespace Body {
constexpr float kChestY = 0.3f;        // chest bone, pointing up
constexpr float kNeckUp = 3.3f;        // neck bone above the chest bone
constexpr float kHeadUp = 0.5f;        // head bone above the neck bone
constexpr float kHeadCentreUp = 2.3f;  // head centre above the head bone
constexpr float kShoulderX = 2.25f;
constexpr float kShoulderUp = 2.9f;  // shoulder joints above the chest bone
constexpr float kPixelsPerUnit = 64;
// The eye bone's rest height in its parent, as the game sets it: customer 1 rests lower.
inline float EyeRest(int number) { return number == 1 ? 0.7f : 1.15f; }
inline float HeadBoneY() { return kChestY + kNeckUp + kHeadUp; }
inline float HeadCentreY() { return HeadBoneY() + kHeadCentreUp; }
}  // namespace Body

}  // namespace art
