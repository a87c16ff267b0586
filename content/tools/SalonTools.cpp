/*
 * Equips one root object with the salon's tools, each a disabled component with its sounds, its
 * hidden picture and, where it has one, its effect. AddTool gives the settings common to all, and
 * the code after each call adds the tool's own. Most pictures are tied to their tool by a
 * ToolPicture component, while the scissors, the combs, the towel and the shower hold theirs
 * directly. The game manager is prepared first, since the clipping pool and the stubble texture
 * are taken from it. One effector object is shared by the razor and the three irons.
 */
#include "content/tools/SalonTools.h"

#include <string>
#include <vector>

#include "content/TextureAssets.h"
#include "content/tools/ToolEffects.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/ForceField.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WindZone.h"
#include "game/core/GameManager.h"
#include "game/hair/HairPool.h"
#include "game/progression/ProgressionSystem.h"
#include "game/tools/BraidedHair.h"
#include "game/tools/Bubbles.h"
#include "game/tools/ColorHair.h"
#include "game/tools/CreamWipe.h"
#include "game/tools/CurlHair.h"
#include "game/tools/CurrentTool.h"
#include "game/tools/HairBuzzer.h"
#include "game/tools/HairComb.h"
#include "game/tools/HairGrower.h"
#include "game/tools/IsToolSelected.h"
#include "game/tools/Razor.h"
#include "game/tools/Rubber.h"
#include "game/tools/Scissor.h"
#include "game/tools/ShavingCream.h"
#include "game/tools/Shower.h"
#include "game/tools/StraightHair.h"
#include "game/tools/ToolPicture.h"
#include "game/tools/Towel.h"
#include "game/tools/WavyHair.h"
#include "game/tools/blowDryer.h"
#include "game/tools/hairGel.h"
#include "game/tools/toolSelector.h"

namespace content {

namespace {

// Coins each tool pays once per customer, after its work passes the tool's limit.
constexpr int kToolCoins = 5;
// The tool pictures are painted at 128 pixels; drawn a little under two units.
constexpr float kPicturePixelsPerUnit = 72;
// The razor and the three irons use the same effector, so a change here alters the reach of all
// four.
constexpr float kEffectorRadius = 0.4f;
// The shower head rests at the top right, between the mirror and the clock.
const engine::Vector3 kShowerRest{4.7f, 3.5f, 5};

// Takes the bare file name: "pick_up" loads "sounds/pick_up.wav".
engine::AudioClipRef Sound(const engine::Resources& resources, const std::string& name) {
    return engine::AudioClip::Load(resources, "sounds/" + name + ".wav");
}

// A hidden picture of the tool, drawn in front of the customer.
engine::SceneObject& Picture(engine::SceneObject& toolRoot, const std::string& name, const std::string& icon) {
    engine::Scene& scene = toolRoot.GetScene();
    engine::SceneObject& picture = scene.CreateObject(name, &toolRoot.transform);
    auto& sprite = picture.AddComponent<engine::SpriteRenderer>();
    // At 72 pixels to a unit, a 128 pixel picture comes out about 1.78 units wide. The icon is a
    // name inside the "ui/" folder.
    sprite.sprite =
        engine::Sprite::FromTexture(LoadTexture(scene.GetApp().GetResources(), "ui/" + icon), kPicturePixelsPerUnit);
    sprite.sortingOrder = kToolPictureSortingOrder;
    // Starts hidden because the tool is not in use yet; whoever holds the picture has to switch it
    // on.
    picture.SetActive(false);
    return picture;
}

// What every tool shares on the game manager's object.
void PrepareManager(game::GameManager& manager, const engine::Resources& resources) {
    // Every step is guarded, so running this again on the same manager adds no second component
    // and replaces no clip that was set before.
    engine::SceneObject& object = manager.GetObject();
    if (!object.GetComponent<engine::AudioSource>()) {
        object.AddComponent<engine::AudioSource>();
        // The object is listed only together with a source newly added here, which keeps a
        // repeated call from listing it twice.
        manager.audioSources.emplace_back(&object);
    }
    if (!object.GetComponent<game::ProgressionSystem>()) object.AddComponent<game::ProgressionSystem>();
    if (!object.GetComponent<game::IsToolSelected>()) object.AddComponent<game::IsToolSelected>();
    if (!manager.doubleCoinSound) manager.doubleCoinSound = Sound(resources, "double_coin");
    if (!manager.slideScreenSound) manager.slideScreenSound = Sound(resources, "slide_screen");
}

// An existing pool is left alone, and the manager's hairPool with it. Otherwise the new pool takes
// its model from manager.hairPiece, so that must be set before this runs.
void AddClippingPool(engine::Scene& scene, game::GameManager& manager) {
    if (game::HairPool::Instance()) return;
    auto& pool = scene.CreateObject("HairPool").AddComponent<game::HairPool>();
    pool.poolSize = kClippingPoolSize;
    pool.refHair = manager.hairPiece;
    manager.hairPool = pool.GetObject();
}

// Works for any component with pickUpSound, earnableCoins and SetEnabled. The tool comes back
// disabled and paying the standard coins; callers that want something else overwrite it
// afterwards, as the gel does. A null clip is accepted for tools without a pick-up sound.
template <class Tool>
Tool& AddTool(engine::SceneObject& toolRoot, const engine::AudioClipRef& pickUp) {
    auto& tool = toolRoot.AddComponent<Tool>();
    tool.pickUpSound = pickUp;
    tool.earnableCoins = kToolCoins;
    tool.SetEnabled(false);
    return tool;
}

// A cloud that follows the pointer (steam, paint), drawn over the hair.
engine::SceneObject& Cloud(engine::SceneObject& toolRoot, const std::string& name, engine::Color color) {
    engine::SceneObject& cloud = toolRoot.GetScene().CreateObject(name, &toolRoot.transform);
    auto& emitter = cloud.AddComponent<engine::ParticleSystem>();
    // Together with the zero rate below, this keeps the cloud from emitting anything by itself;
    // the tool that owns it has to start it.
    emitter.playOnAwake = false;
    // Puffs already released stay where they are while the cloud moves on with the pointer.
    emitter.simulationSpace = engine::SimulationSpace::World;
    emitter.shape = engine::ParticleShape::Circle;
    emitter.shapeRadius = 0.35f;
    emitter.startLifetime = {0.6f};
    emitter.startSpeed = {0.8f};
    emitter.startSize = {0.45f};
    emitter.startColor = color;
    // Over its 0.6 seconds a puff grows from 0.45 to 0.9 while its alpha falls to zero, so it
    // thins out instead of vanishing suddenly.
    emitter.endSizeMultiplier = 2;
    emitter.endAlphaMultiplier = 0;
    emitter.rateOverTime = 0;
    // One step below the tool pictures, so the cloud never hides the tool that makes it.
    emitter.sortingOrder = kToolPictureSortingOrder - 1;
    return cloud;
}

// Adds a separate ToolPicture for each tool, so the root ends up with many. Asking the root for a
// single ToolPicture would therefore not tell which tool it serves.
void Follow(engine::SceneObject& toolRoot, game::SalonTool& tool, engine::SceneObject& picture) {
    auto& follower = toolRoot.AddComponent<game::ToolPicture>();
    follower.tool = tool;
    follower.picture = picture;
}

// The grower, the dryer, the shower and the sprays with their effects.
void AddGrowingAndWashing(engine::SceneObject& toolRoot, const engine::AudioClipRef& pickUp) {
    engine::Scene& scene = toolRoot.GetScene();
    const engine::Resources& resources = scene.GetApp().GetResources();

    auto& grower = AddTool<game::HairGrower>(toolRoot, nullptr);
    // The grower pays for beards from a field of its own, which AddTool does not set.
    grower.beardEarnableCoins = kToolCoins;
    grower.sound = Sound(resources, "grower_sparkle_loop");
    grower.endSound = Sound(resources, "grower_end");
    grower.hairGrowEffect = ToolEffects::Sparkle(toolRoot);
    Follow(toolRoot, grower, Picture(toolRoot, "GrowerPicture", "tool_hair_grower"));

    auto& dryer = AddTool<game::blowDryer>(toolRoot, pickUp);
    // One clip fills both fields, so the dryer has the same sound whichever of them it plays.
    dryer.sound = dryer.loopSound = Sound(resources, "hair_dryer_loop");
    dryer.startSound = Sound(resources, "hair_dryer_start");
    dryer.endSound = Sound(resources, "hair_dryer_end");
    dryer.tapSound = Sound(resources, "hair_dryer_tap");
    dryer.blowdryer = ToolEffects::Air(toolRoot);
    Follow(toolRoot, dryer, Picture(toolRoot, "DryerPicture", "tool_hair_dryer"));

    auto& shower = AddTool<game::Shower>(toolRoot, nullptr);
    shower.sound = Sound(resources, "shower_loop");
    shower.startSound = Sound(resources, "shower_start");
    shower.endSound = Sound(resources, "shower_end");
    // The shower head gets no ToolPicture, because it has a resting place to return to. The tool
    // moves it through showerHead instead.
    engine::SceneObject& head = Picture(toolRoot, "ShowerHead", "tool_shower");
    head.transform.SetPosition(kShowerRest);
    // A separate marker keeps the resting position, since the head's own position changes once it
    // is moved.
    engine::SceneObject& rest = scene.CreateObject("ShowerRest", &toolRoot.transform);
    rest.transform.SetPosition(kShowerRest);
    shower.showerHead = head;
    shower.showerOriginalPos = rest;
    // Water and steam are built on the head, not on the tool root, so that they go where the head
    // goes.
    shower.shower = ToolEffects::Water(head);
    shower.steam = ToolEffects::Steam(head);
    // Both results are used unchecked, so the objects made by Water and Steam must carry a
    // ParticleSystem.
    shower.psShower = *shower.shower->GetComponent<engine::ParticleSystem>();
    shower.psSteam = *shower.steam->GetComponent<engine::ParticleSystem>();

    auto& shampoo = AddTool<game::Bubbles>(toolRoot, pickUp);
    shampoo.sound = Sound(resources, "shampoo_squish_loop");
    Follow(toolRoot, shampoo, Picture(toolRoot, "ShampooPicture", "tool_shampoo"));

    auto& cream = AddTool<game::ShavingCream>(toolRoot, pickUp);
    cream.startSound = Sound(resources, "shaving_cream_start");
    cream.loopSound = Sound(resources, "shaving_cream_loop");
    cream.endSound = Sound(resources, "shaving_cream_end");
    Follow(toolRoot, cream, Picture(toolRoot, "CreamPicture", "tool_shaving_cream"));
    // Added directly and not through AddTool, so it gets no coins or pick-up sound and is not
    // disabled here.
    toolRoot.AddComponent<game::CreamWipe>();

    auto& gel = AddTool<game::hairGel>(toolRoot, pickUp);
    // Must come after AddTool, which has just set the standard five coins; the gel pays none.
    gel.earnableCoins = 0;
    gel.sound = Sound(resources, "gel_squirt");
    Follow(toolRoot, gel, Picture(toolRoot, "GelPicture", "tool_gel"));
}

// Sets up what the three irons have in common. The steam and picture objects take their names from
// ToolName(), so each iron type needs a different one to keep its objects apart. The effector
// belongs to the caller, and the iron only refers to it.
template <class Iron>
Iron& AddIron(engine::SceneObject& toolRoot, const engine::Resources& resources, const engine::AudioClipRef& pickUp,
              const std::string& icon, engine::SceneObject& effector) {
    auto& iron = AddTool<Iron>(toolRoot, pickUp);
    iron.sound = Sound(resources, "iron_press");
    iron.endSound = Sound(resources, "iron_end");
    iron.loopSound = Sound(resources, "iron_steam_loop");
    // The string is built first so that the suffix can be appended to it. The cloud stays active,
    // but with its rate at zero it shows nothing until the iron uses it.
    iron.steamParticle = Cloud(toolRoot, std::string(iron.ToolName()) + "Steam", {1, 1, 1, 0.7f});
    iron.toolEffector = effector;
    Follow(toolRoot, iron, Picture(toolRoot, std::string(iron.ToolName()) + "Picture", icon));
    return iron;
}

}  // namespace

// Works without a game manager too: the tools are still added, only with no clipping pool and no
// stubble texture. Nothing here checks for tools that are already present, so call it once for
// each root.
void AddSalonTools(engine::SceneObject& toolRoot) {
    engine::Scene& scene = toolRoot.GetScene();
    const engine::Resources& resources = scene.GetApp().GetResources();
    game::GameManager* manager = game::GameManager::Instance();
    if (manager) {
        PrepareManager(*manager, resources);
        AddClippingPool(scene, *manager);
    }
    toolRoot.AddComponent<game::CurrentTool>();
    toolRoot.AddComponent<game::toolSelector>();
    const engine::AudioClipRef pickUp = Sound(resources, "pick_up");
    // Read once here and handed to the razor and the clipper, so the manager's texture must be set
    // before the tools are added.
    const engine::TextureRef stubble = manager ? manager->stubbleTexture : nullptr;

    auto& scissor = AddTool<game::Scissor>(toolRoot, pickUp);
    // Three takes of the snip go into one list, unlike the single clip most tools have.
    for (const char* snip : {"scissors_snip_1", "scissors_snip_2", "scissors_snip_3"})
        scissor.sound.push_back(Sound(resources, snip));
    scissor.scissor = Picture(toolRoot, "ScissorPicture", "tool_scissors");

    auto& razor = AddTool<game::Razor>(toolRoot, pickUp);
    razor.razorSound = {Sound(resources, "razor_buzz_1"), Sound(resources, "razor_buzz_2")};
    razor.stubbleTexture = stubble;
    // Built apart from the razor because the irons further down receive the same object. It
    // carries the collider, the force field and the wind, so switching it on or off affects all
    // three at once.
    engine::SceneObject& effector = scene.CreateObject("ShavingEffector", &toolRoot.transform);
    auto& collider = effector.AddComponent<engine::CircleCollider2D>();
    collider.isTrigger = true;
    collider.radius = kEffectorRadius;
    effector.AddComponent<engine::ForceField>();
    // The wind starts at zero strength, so switching the effector on does not blow the hair by
    // itself.
    effector.AddComponent<engine::WindZone>().windMain = 0;
    effector.SetActive(false);
    razor.shavingEffector = effector;
    Follow(toolRoot, razor, Picture(toolRoot, "RazorPicture", "tool_razor"));

    auto& clipper = AddTool<game::HairBuzzer>(toolRoot, pickUp);
    clipper.sound = Sound(resources, "clipper_loop");
    clipper.startSound = Sound(resources, "clipper_start");
    clipper.endSound = Sound(resources, "clipper_end");
    clipper.stubbleTexture = stubble;
    Follow(toolRoot, clipper, Picture(toolRoot, "ClipperPicture", "tool_clipper"));

    AddGrowingAndWashing(toolRoot, pickUp);

    auto& comb = AddTool<game::HairComb>(toolRoot, pickUp);
    comb.combSound = {Sound(resources, "comb_stroke_1"), Sound(resources, "comb_stroke_2")};
    comb.brushSound = {Sound(resources, "brush_stroke_1"), Sound(resources, "brush_stroke_2")};
    comb.combPickUpSound = comb.brushPickUpSound = pickUp;
    // The field names are easy to mix up: redComb shows the comb and comb shows the brush. The
    // tool has two pictures, which is why it does not use Follow, as that pairs a tool with just
    // one.
    comb.redComb = Picture(toolRoot, "CombPicture", "tool_comb");
    comb.comb = Picture(toolRoot, "BrushPicture", "tool_brush");

    auto& towel = AddTool<game::Towel>(toolRoot, pickUp);
    towel.sound = Sound(resources, "towel_rub_loop");
    towel.towel = Picture(toolRoot, "TowelPicture", "tool_towel");

    auto& color = AddTool<game::ColorHair>(toolRoot, pickUp);
    color.paintHair2 = Sound(resources, "color_spray");
    color.coloringParticle = Cloud(toolRoot, "ColoringParticle", engine::Color::White());
    // Unlike the irons' steam, this cloud is switched off as a whole, so the tool must activate it
    // before any paint can show.
    color.coloringParticle->SetActive(false);
    Follow(toolRoot, color, Picture(toolRoot, "ColorBrushPicture", "tool_color_brush"));

    // Only the type and the icon differ between the three irons. All are handed the razor's
    // effector, so that object has to exist by this point.
    AddIron<game::CurlHair>(toolRoot, resources, pickUp, "tool_curling_iron", effector);
    AddIron<game::WavyHair>(toolRoot, resources, pickUp, "tool_waving_iron", effector);
    AddIron<game::StraightHair>(toolRoot, resources, pickUp, "tool_straightening_iron", effector);

    // The braider has two modes with their own buttons, linked later by LinkModeButtons. Pick-up
    // and loop sounds therefore come in pairs; both pick-ups are the same clip, while the loops
    // differ.
    auto& braider = AddTool<game::BraidedHair>(toolRoot, pickUp);
    braider.pickUpSound2 = pickUp;
    braider.sound = {Sound(resources, "braid_twist_1"), Sound(resources, "braid_twist_2")};
    braider.startSound = Sound(resources, "braider_start");
    braider.endSound = Sound(resources, "braider_end");
    braider.loopSound = Sound(resources, "braider_loop_1");
    braider.loopSound2 = Sound(resources, "braider_loop_2");
    // The braider gets the tool root itself, the object that carries all the other tools.
    braider.game = toolRoot;
    // The follower starts with the first braider's picture, whichever mode is chosen later.
    Follow(toolRoot, braider, Picture(toolRoot, "BraiderPicture", "tool_braider_1"));

    auto& rubber = AddTool<game::Rubber>(toolRoot, pickUp);
    rubber.sound = Sound(resources, "rubber_band_snap");
    Follow(toolRoot, rubber, Picture(toolRoot, "RubberPicture", "tool_rubber_band"));
}

}  // namespace content
