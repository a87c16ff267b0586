// CharacterScript: the customer in the salon chair. Its body, face and clothes
// are the skeleton on `boneGO`, its hair the strands of its four generators, its
// accessories children of its slots. When it starts it loads its style through
// the HairStateSaver beside it, builds the hair, re-creates saved accessories and
// dresses the skeleton; then every frame it moves the eyes, blinks, plays the
// reactions others ask for and returns to "default" when the player touches
// during an idle animation. The save hooks collect the whole style for the saver.
// Rules a caller must know:
// - Set loadLastHair, loadFromPhotos and hairStyleFileName before the customer
//   starts (GameManager.InstantiateCharacter does, right after creating it).
// - Reactions are requested through the flags (sadEmotion, headShake, posePic,
//   randomEmote); they wait while a pointer is held. In calm mode the customer
//   sits still and has no voice: the reactions and idle animations that move the
//   head are dropped; the blinks and the photo poses the child asks for stay.
// - A strand's index is its position in generatedHair.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/audio/AudioClip.h"
#include "game/hair/HairOwner.h"
#include "game/persistence/SaveRecords.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Skin.h"

namespace game {

class HairStateSaver;

class CharacterScript : public HairOwner {
public:
    // The clothing number that stands for the default clothes.
    static constexpr std::int32_t kDefaultClothes = 15;
    static constexpr const char* kGeneratedSkinName = "My Generated Skin";
    static constexpr const char* kEyeBoneName = "EYE CTRL";
    static constexpr const char* kAccessoryTag = "Accessory";

    bool soundTestFemaleChar = false;
    engine::Handle<engine::SceneObject> boneGO;
    engine::Handle<engine::SceneObject> headBone;
    engine::Handle<engine::SceneObject> hairGenerator, hairGeneratorLower, hairGeneratorBack, hairGeneratorMustache;
    engine::Handle<engine::SceneObject> accessorySlotHair, accessorySlotNeck, accessorySlotGlasses,
        accessorySlotClothing, accessorySlotEarLeft, accessorySlotEarRight, accessorySlotMask;
    engine::Handle<engine::SceneObject> bubbles, shavingCream, hairGel;
    // The accessory menu items (objects tagged "Accessory" when the customer starts).
    std::vector<engine::Handle<engine::SceneObject>> accessory;
    std::vector<engine::Handle<engine::SceneObject>> equippedAccessories;
    bool addedToEquippedAccessories = false;
    // Voice clips at the indices of the reaction table (CharacterScript.cpp).
    std::vector<engine::AudioClipRef> sounds;
    engine::Vector3 posOffset;
    bool sadEmotion = false, headShake = false, posePic = false, randomEmote = false;
    std::string hairStyleFileName = "hairstyle_001";
    bool backToDefault = false;
    // Skeleton data whose skins join the customer's own at start.
    std::vector<platform::skeleton::SkeletonDataRef> additionalSkeletonData;
    float blinkTimer = 5;
    bool stopEyeMovement = false;
    // Where the "EYE CTRL" bone rests when the eyes follow nothing; the customer
    // template sets it from the customer's description.
    engine::Vector2 eyeRest{1.15f, 0};
    std::int32_t presetSkin = 0;
    bool loadLastHair = false, loadFromPhotos = false;
    bool characterChangesMade = false;
    // posMax and generatedHair come from HairOwner.

    // The four generator objects in generation order (front, lower, back, moustache).
    std::vector<engine::SceneObject*> Generators() const;
    // The seven slots in the slot order of the style files (0 left ear ... 5 hair);
    // clothing, which the files never name, last.
    std::vector<engine::SceneObject*> SlotsBySaveIndex() const;

    // Dresses the skeleton in DressedSkin(n) and puts its slots back in the setup pose.
    void SetSkin(std::int32_t n);
    // The skin of clothing number n: the entries of "test", then those of "default
    // clothes" (n = 15) or "Clothes" + (n + 1), later entries winning. An outfit the
    // data lacks is logged and left out.
    static platform::skeleton::SkinRef DressedSkin(const platform::skeleton::SkeletonData& data, std::int32_t n);
    // Position of the strand in generatedHair, -1 if absent.
    std::int32_t GetHairIndex(const engine::SceneObject* strand) const;
    // Slot of the accessory's parent: 0 left ear, 1 right ear, 2 neck, 3 glasses, 4 mask, 5 hair, -1 none.
    std::int32_t GetSlotIndex(const engine::SceneObject& accessoryObject) const;
    void StopEyeMovement(bool value) { stopEyeMovement = value; }

    void RandomEmote();
    void SadEmotion();
    void HeadShake();
    void PosePicture();
    void IdleAnim();
    void Default();
    void Blink();
    void Blink2();

    // Collects the style and writes it as the last state (backButton) or the photo
    // state; false (logged) when it was not written.
    bool SaveHair(bool backButton);
    // Collects the style and writes it as this customer's preset (authoring).
    void SaveHairPreset();
    void LoadHair(bool loadLast);
    // Creates the items the records describe and puts them on, in record order
    // (a loaded style, a step taken back); a record naming no item is logged and left out.
    void PutOnAccessories(const std::vector<persistence::SaveAccessoryObject>& records);
    void LoadHairFromPhotos();

    // The voice clip index of a reaction animation (female clips drawn from their
    // range), -1 for one that stays silent.
    static int VoiceClipFor(std::string_view animation, bool female, engine::Random& random);

    // The skeleton component on boneGO, or nullptr.
    platform::skeleton::SkeletonAnimation* SkeletonComponent() const;

    void Start() override;
    void Update() override;

private:
    HairStateSaver* Saver();
    // The generators take the loaded records: revised with the raw arrays
    // (saveVersion 1), else the old records, which may be empty (fresh hair).
    void BuildHair(const HairStateSaver& saver);
    void BuildHairFrom(const persistence::SaveData_HairStyle& style);
    void RecreateAccessories(const HairStateSaver& saver);
    void MergeSkins();
    void Gather(HairStateSaver& saver);

    // Calm mode is on: no reaction or idle animation moves the head.
    bool SitsStill();
    void MoveEyes();
    // Sets `name` on track 0 without looping at time scale 1, with its voice clip.
    void Play(std::string_view name);
    void QueueDefault();
    void PlayVoice(std::string_view animation);
};

}  // namespace game
