/*
 * Runs a customer: it builds hair and accessories from a style, dresses the skeleton, plays
 * reactions, and gathers everything again for saving. Start loads the style into the
 * HairStateSaver, lets the generators grow the strands, puts the accessories on and sets the skin
 * last. Each frame moves the eyes, counts down to the next blink and serves reaction flags raised
 * elsewhere. Reactions go through Play, which starts animation and voice, then QueueDefault, which
 * returns the customer to rest. Saving passes through Gather, which refills the same saver that
 * loading used.
 */
#include "game/character/CharacterScript.h"

#include <array>
#include <cmath>
#include <memory>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/Collider2D.h"
#include "game/accessories/AccessoryDetector.h"
#include "game/accessories/AccessorySave.h"
#include "game/character/StyleGather.h"
#include "game/core/CalmMode.h"
#include "game/core/GameManager.h"
#include "game/core/Pointer.h"
#include "game/persistence/HairStateSaver.h"

namespace game {

using platform::skeleton::Skeleton;
using platform::skeleton::Skin;

namespace {

constexpr const char* kDefault = "default";
constexpr const char* kDefaultBlink = "default blink";
constexpr const char* kDefaultClothesSkin = "default clothes";
constexpr const char* kBaseSkin = "test";
constexpr const char* kAccessoryFolder = "Accessories/";
// Style files name the first six slots of SlotsBySaveIndex; clothing, last, never.
constexpr int kSavedSlots = 6;

// The voice clip of each reaction that speaks: female clips drawn from an
// inclusive range, one male clip. Reactions not listed stay silent.
struct Voice {
    std::string_view animation;
    int femaleFirst, femaleLast;
    int male;
};
constexpr std::array<Voice, 6> kVoices{{
    {"laughing", 24, 24, 4},
    {"surprised", 11, 18, 2},
    {"sad emotion", 0, 1, 1},
    {"PIC POSE 1", 21, 22, 3},
    {"SMILE POSE", 3, 6, 5},
    {"SURPRISE POSE", 11, 18, 2},
}};

// Update compares the running animation with these names to decide whether a press cuts it short.
constexpr std::array<std::string_view, 4> kIdles{"idle 1", "idle 2", "idle 3", "idle 4"};

// Without a manager both names are left empty.
HairStateSaver::PhotoNames PhotoNamesOf(const GameManager* manager) {
    if (!manager) return {};
    return {manager->photoName, manager->lastPhotoName};
}

}  // namespace

// The order is fixed: BuildHair and BuildHairFrom pair each entry with the record list of the same
// index, and Gather passes them on by position. A missing generator stays as null so that the
// others keep their places.
std::vector<engine::SceneObject*> CharacterScript::Generators() const {
    return {hairGenerator.Get(), hairGeneratorLower.Get(), hairGeneratorBack.Get(), hairGeneratorMustache.Get()};
}

// Positions here are the slot numbers written to style files, so reordering them would move saved
// items to other places: 2 is the neck and 3 the glasses. Unassigned slots stay as null.
std::vector<engine::SceneObject*> CharacterScript::SlotsBySaveIndex() const {
    return {accessorySlotEarLeft.Get(), accessorySlotEarRight.Get(), accessorySlotNeck.Get(),
            accessorySlotGlasses.Get(), accessorySlotMask.Get(),     accessorySlotHair.Get(),
            accessorySlotClothing.Get()};
}

platform::skeleton::SkeletonAnimation* CharacterScript::SkeletonComponent() const {
    engine::SceneObject* bones = boneGO.Get();
    return bones ? bones->GetComponent<platform::skeleton::SkeletonAnimation>() : nullptr;
}

HairStateSaver* CharacterScript::Saver() { return GetComponent<HairStateSaver>(); }

void CharacterScript::Start() {
    // Runs before any item is recreated, because RestoreAccessory stacks an item through the
    // AccessoryDetector on its slot.
    AddAccessoryPlaces(*this);  // accessory hook: the slots take items
    accessory.clear();
    // Collected before the saved accessories are recreated, so those are not in this list yet.
    for (engine::SceneObject* item : GetScene().FindAllWithTag(kAccessoryTag)) accessory.emplace_back(item);

    if (HairStateSaver* saver = Saver()) {
        if (loadFromPhotos)
            LoadHairFromPhotos();
        else
            LoadHair(loadLastHair);
        engine::Log::Info("Save version ={}", saver->saveVersion);
        // Hair comes before accessories: a saved braid item finds its strand by index in
        // generatedHair.
        BuildHair(*saver);
        // Otherwise the style supplies hair alone, and presetSkin keeps the value it already had.
        if (loadLastHair || loadFromPhotos) RecreateAccessories(*saver);
    } else {
        engine::Log::Warning("CharacterScript: {} has no style saver; its hair grows fresh", GetObject().name);
        HairStateSaver::SaveData_HairStyle none;
        BuildHairFrom(none);
    }

    if (engine::SceneObject* head = headBone.Get())
        if (auto* collider = head->GetComponent<engine::Collider2D>()) collider->isTrigger = true;
    // Merging comes first so that SetSkin can find outfits from the additional skeleton data.
    // presetSkin may just have been replaced by the loaded style.
    MergeSkins();
    SetSkin(presetSkin);
}

void CharacterScript::RecreateAccessories(const HairStateSaver& saver) {
    const bool revised = saver.saveVersion == 1;
    presetSkin = revised ? saver.hairSaveData_rev.clothingIndex : saver.hairSaveData.clothingIndex;
    PutOnAccessories(revised ? saver.hairSaveData_rev.accessories : saver.hairSaveData.accessories);
}

// A record that can't be used is logged and skipped, and the rest are still put on. Records are
// handled in file order, which carries the stacking order.
void CharacterScript::PutOnAccessories(const std::vector<persistence::SaveAccessoryObject>& records) {
    const std::vector<engine::SceneObject*> slots = SlotsBySaveIndex();

    for (const persistence::SaveAccessoryObject& record : records) {
        const std::string id = record.accessoryID.value_or("");
        // The name comes from a file: it may only name a template, never reach elsewhere.
        if (id.empty() || engine::Files::PlainName(id) != id) {
            engine::Log::Warning("CharacterScript: a saved accessory with the unusable name \"{}\" is left out", id);
            continue;
        }
        engine::TemplateRef tmpl = GetApp().GetResources().LoadTemplate(kAccessoryFolder + id);
        if (!tmpl) {
            engine::Log::Warning("CharacterScript: no accessory template {}{}; the saved accessory is left out",
                                 kAccessoryFolder, id);
            continue;
        }
        engine::SceneObject& item = GetScene().Instantiate(*tmpl);
        // A slot outside 0 to 5, such as the -1 of a braid item on a strand, leaves the item
        // without a slot parent; RestoreAccessory then attaches a braid by its hair index.
        if (record.slotIndex >= 0 && record.slotIndex < kSavedSlots && slots[record.slotIndex])
            item.transform.SetParent(&slots[record.slotIndex]->transform);
        // The saved pose is relative to the slot, so it is applied after parenting.
        item.transform.SetLocalPosition({record.posx, record.posy, record.posz});
        item.transform.SetLocalEulerAngles({record.angx, record.angy, record.angz});
        item.transform.SetLocalScale({record.scx, record.scy, record.scz});
        if (auto* sprite = item.GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = record.sortingOrder;
        RestoreAccessory(item, record, *this);  // accessory hook: the item's data, pile, stack and strand
    }
}

void CharacterScript::MergeSkins() {
    auto* animation = SkeletonComponent();
    Skeleton* skeleton = animation ? animation->GetSkeleton() : nullptr;
    if (!skeleton) return;
    for (const auto& extra : additionalSkeletonData)
        if (extra) skeleton->Data().AppendSkins(*extra);
}

// Combines the base skin and one outfit in a new Skin, leaving those in the skeleton data
// unchanged. Outfit names count from 1 while n counts from 0, so on the numbered branch n = 4
// looks for "Clothes5". An outfit that isn't found is logged, and the result holds just the base
// skin.
platform::skeleton::SkinRef CharacterScript::DressedSkin(const platform::skeleton::SkeletonData& data, std::int32_t n) {
    auto skin = std::make_shared<Skin>(kGeneratedSkinName);
    if (auto base = data.FindSkin(kBaseSkin)) skin->AddSkin(*base);
    const std::string clothes =
        n == kDefaultClothes ? std::string(kDefaultClothesSkin) : "Clothes" + std::to_string(n + 1);
    if (auto outfit = data.FindSkin(clothes))
        skin->AddSkin(*outfit);
    else
        engine::Log::Warning("CharacterScript: {} has no skin \"{}\"", data.name, clothes);
    return skin;
}

void CharacterScript::SetSkin(std::int32_t n) {
    auto* animation = SkeletonComponent();
    Skeleton* skeleton = animation ? animation->GetSkeleton() : nullptr;
    if (!skeleton) {
        engine::Log::Warning("CharacterScript: {} has no skeleton to dress", GetObject().name);
        return;
    }
    skeleton->SetSkin(DressedSkin(skeleton->Data(), n));
    // Slots keep their old attachments across a skin change, so they are reset to pick up the new
    // skin. That reset also discards attachments set by the running animation, hence the Apply
    // that follows.
    skeleton->SetSlotsToSetupPose();
    animation->GetState()->Apply(*skeleton);
}

// Compares by identity and returns a position in generatedHair, which RestoreAccessory uses as an
// index on loading. Null or an unknown strand gives -1.
std::int32_t CharacterScript::GetHairIndex(const engine::SceneObject* strand) const {
    if (!strand) return -1;
    for (std::size_t i = 0; i < generatedHair.size(); ++i)
        if (generatedHair[i].Get() == strand) return static_cast<std::int32_t>(i);
    return -1;
}

// Looks at the direct parent alone, so an item nested deeper gives -1, as does one in the clothing
// slot, which lies past the six saved positions.
std::int32_t CharacterScript::GetSlotIndex(const engine::SceneObject& accessoryObject) const {
    const engine::Transform* parent = accessoryObject.transform.Parent();
    if (!parent) return -1;
    const std::vector<engine::SceneObject*> slots = SlotsBySaveIndex();
    for (int i = 0; i < kSavedSlots; ++i)
        if (slots[i] && &slots[i]->transform == parent) return i;
    return -1;
}

// --- Every frame ---

void CharacterScript::Update() {
    MoveEyes();

    blinkTimer -= GetTime().deltaTime;
    if (blinkTimer <= 0) {
        if (GetRandom().Range(0, 2) == 0)
            Blink();
        else
            Blink2();
        // The next blink follows after 3 to 7 seconds, drawn anew each time so that the rhythm
        // stays irregular.
        blinkTimer = GetRandom().Range(3.0f, 7.0f);
    }

    const bool held = Pointer::Held(GetApp().input);
    // Reaction flags wait while the pointer is held and are served on the first frame after
    // release. If several are set, each one runs in turn, and the animation of the last replaces
    // the earlier ones.
    if (!held) {
        if (sadEmotion) SadEmotion();
        if (headShake) HeadShake();
        if (posePic) PosePicture();
        if (randomEmote) RandomEmote();
    }

    auto* animation = SkeletonComponent();
    auto* state = animation ? animation->GetState() : nullptr;
    // A press during an idle animation returns the customer to the default pose at once; other
    // reactions are left to finish.
    if (held && state) {
        const std::string_view current = state->CurrentAnimationName();
        for (std::string_view idle : kIdles)
            if (current == idle) backToDefault = true;
    }
    if (backToDefault) {
        if (state) state->SetAnimation(kDefault, false);
        backToDefault = false;
    }
}

void CharacterScript::MoveEyes() {
    auto* animation = SkeletonComponent();
    Skeleton* skeleton = animation ? animation->GetSkeleton() : nullptr;
    platform::skeleton::Bone* eye = skeleton ? skeleton->FindBone(kEyeBoneName) : nullptr;
    if (!eye) return;
    const engine::Vector2 rest = eyeRest;
    const engine::Input& input = GetApp().input;

    if (!Pointer::Held(input) || stopEyeMovement) {
        const engine::Vector2 at = eye->LocalPosition();
        // Closes a share of the remaining distance per frame, so the eye slows as it nears its
        // rest: at 0.02 s per frame, k is 0.04, or 4 percent of the gap.
        const float k = 2 * GetTime().deltaTime;
        eye->SetLocalPosition({at.x + k * (rest.x - at.x), at.y + k * (rest.y - at.y)});
        return;
    }
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!camera) return;
    const engine::Vector3 v = camera->ScreenToViewportPoint(Pointer::Position(input));
    // The bone's x follows the pointer's height, its y the pointer's side.
    float e0 = 4 * (v.y - 0.5f);
    float e1 = 4 * (v.x - 0.5f);
    // Limits the offset to unit length, so a far pointer changes the gaze direction but not its
    // reach. With the pointer at viewport (1, 0.5) and depth 0, e0 is 0 and e1 is 2, reach is 4,
    // the scale is 2, and e1 becomes 1, which puts the bone's y at -0.135.
    const float reach = e0 * e0 + e1 * e1 + (4 * v.z) * (4 * v.z);
    if (reach > 1) {
        const float scale = std::sqrt(reach);
        e0 /= scale;
        e1 /= scale;
    }
    eye->SetLocalPosition({rest.x + 0.15f * e0, -0.135f * e1});
}

// --- Reactions ---

void CharacterScript::Play(std::string_view name) {
    // Replaces the current animation with one that runs once. The voice is tried even when there
    // is no skeleton to animate.
    if (auto* animation = SkeletonComponent()) {
        if (auto* state = animation->GetState()) {
            state->SetAnimation(name, false);
            state->timeScale = 1;
        }
    }
    PlayVoice(name);
}

// Appends the looping default after whatever is playing. It must follow Play, since a later
// SetAnimation would discard the queued entry.
void CharacterScript::QueueDefault() {
    if (auto* animation = SkeletonComponent())
        if (auto* state = animation->GetState()) state->AddAnimation(kDefault, true);
}

// The upper bound of Range is exclusive for integers, hence the + 1: "surprised" draws from
// Range(11, 19), giving 11 to 18, and "laughing" from Range(24, 25), which is always 24. An
// animation without an entry gives -1, meaning silence.
int CharacterScript::VoiceClipFor(std::string_view animation, bool female, engine::Random& random) {
    for (const Voice& voice : kVoices)
        if (voice.animation == animation)
            return female ? random.Range(voice.femaleFirst, voice.femaleLast + 1) : voice.male;
    return -1;
}

void CharacterScript::PlayVoice(std::string_view animation) {
    auto* source = GetComponent<engine::AudioSource>();
    // A voice already playing is not interrupted, so a reaction that follows closely on another
    // stays mute.
    if (!source || source->IsPlaying() || CalmMode::IsOn(GetApp())) return;
    const int index = VoiceClipFor(animation, soundTestFemaleChar, GetRandom());
    if (index < 0) return;
    // The table's numbers are fixed but the sounds list is filled per character, so a short list
    // or an empty entry is logged and skipped.
    if (index >= static_cast<int>(sounds.size()) || !sounds[index]) {
        engine::Log::Warning("CharacterScript: {} has no voice clip {} for \"{}\"", GetObject().name, index, animation);
        return;
    }
    source->PlayOneShot(sounds[index]);
}

bool CharacterScript::SitsStill() { return CalmMode::IsOn(GetApp()); }

void CharacterScript::RandomEmote() {
    // Cleared before the calm check, so a request made in calm mode is dropped instead of firing
    // later.
    randomEmote = false;
    if (SitsStill()) return;
    Play(GetRandom().Range(0, 2) == 0 ? "laughing" : "surprised");
    QueueDefault();
}

void CharacterScript::SadEmotion() {
    sadEmotion = false;
    if (SitsStill()) return;
    static constexpr std::array<const char*, 3> kChoices{"laughing", "surprised", "sad emotion"};
    Play(kChoices[GetRandom().Range(0, 3)]);
    QueueDefault();
}

void CharacterScript::HeadShake() {
    headShake = false;
    if (!SkeletonComponent() || SitsStill()) return;
    Play("idle with head shake");
    QueueDefault();
}

// Does not ask SitsStill, so poses also run in calm mode, where PlayVoice keeps them silent. "PIC
// POSE 2" comes up in two of six draws, and like "SAD POSE" it has no voice entry.
void CharacterScript::PosePicture() {
    // Six even outcomes; the second pose takes two of them.
    static constexpr std::array<const char*, 6> kChoices{"PIC POSE 1", "PIC POSE 2", "PIC POSE 2",
                                                         "SAD POSE",   "SMILE POSE", "SURPRISE POSE"};
    Play(kChoices[GetRandom().Range(0, 6)]);
    QueueDefault();
    posePic = false;
}

void CharacterScript::IdleAnim() {
    if (SitsStill()) return;
    Play(kIdles[GetRandom().Range(0, 3)]);
    QueueDefault();
}

void CharacterScript::Default() {
    Play(kDefault);
    QueueDefault();
}

// Blinks have no voice entry and are not held back by calm mode.
void CharacterScript::Blink() {
    Play(kDefaultBlink);
    QueueDefault();
}

void CharacterScript::Blink2() {
    Play(kDefaultBlink);
    QueueDefault();
}

// --- Style ---

void CharacterScript::LoadHair(bool loadLast) {
    engine::Log::Info("LoadHair(bool loadLast = false)");
    HairStateSaver* saver = Saver();
    if (!saver) return;
    // The file name must be set before the load. The loaded style stays in the saver, and Start
    // builds the hair from it afterwards.
    saver->fileName = hairStyleFileName;
    saver->LoadHairStyle(loadLast, PhotoNamesOf(GameManager::Instance()));
}

void CharacterScript::LoadHairFromPhotos() {
    engine::Log::Info("LoadHairFromPhotos()");
    HairStateSaver* saver = Saver();
    if (!saver) return;
    saver->fileName = hairStyleFileName;
    saver->LoadFromPhotos(PhotoNamesOf(GameManager::Instance()));
}

// Clears the saver first so that nothing from the loaded style mixes with the current one. Only
// the revised records are filled.
void CharacterScript::Gather(HairStateSaver& saver) {
    saver.Clear();
    const std::vector<engine::SceneObject*> roots = Generators();
    GatherStrands({roots[0], roots[1], roots[2], roots[3]}, saver.hairSaveData_rev, saver.hairRawData_rev);
    saver.hairSaveData_rev.clothingIndex = presetSkin;
    saver.hairSaveData_rev.accessories = GatherAccessories(*this);  // accessory hook
}

bool CharacterScript::SaveHair(bool backButton) {
    HairStateSaver* saver = Saver();
    if (!saver) {
        engine::Log::Warning("CharacterScript: {} has no style saver; nothing saved", GetObject().name);
        return false;
    }
    Gather(*saver);
    const GameManager* manager = GameManager::Instance();
    // Set after Gather, whose Clear comes first and could otherwise wipe it. Without a manager the
    // index is 0.
    saver->hairSaveData_rev.characterIndex = manager ? manager->lastSelectedDoll : 0;
    return saver->SaveToPhotos(backButton, PhotoNamesOf(manager));
}

// Saves under hairStyleFileName instead of the photo names, and reports a missing saver through
// the log alone.
void CharacterScript::SaveHairPreset() {
    HairStateSaver* saver = Saver();
    if (!saver) {
        engine::Log::Warning("CharacterScript: {} has no style saver; nothing saved", GetObject().name);
        return;
    }
    Gather(*saver);
    saver->fileName = hairStyleFileName;
    saver->SaveHairStyle();
}

}  // namespace game
