// CustomerWorld: a salon for one test customer. A game manager (with the strand
// template and the tool root), a main camera over a 1280 x 720 screen (72 pixels
// a unit, the view centred on the origin) and a customer template built in code:
// a small skeleton with every animation the customer plays, the skins "test",
// "default clothes" and "Clothes1" to "Clothes16" (each puts a different "shirt"
// on the skeleton, told apart by its x placement: -1 for the default clothes, n
// for Clothes n), its voice source, style saver, slots and, when asked for, four
// hair generators.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/hair/HairStrandTemplate.h"
#include "engine/Camera.h"
#include "engine/audio/AudioSource.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/hair/HairGenerator.h"
#include "game/persistence/HairStateSaver.h"
#include "platform/skeleton/SkeletonJson.h"
#include "support/TestScene.h"

namespace charactertest {

inline const std::vector<std::string>& AnimationNames() {
    static const std::vector<std::string> names{
        "default",    "default blink", "laughing", "surprised",  "sad emotion",   "idle with head shake",
        "PIC POSE 1", "PIC POSE 2",    "SAD POSE", "SMILE POSE", "SURPRISE POSE", "idle 1",
        "idle 2",     "idle 3",        "idle 4"};
    return names;
}

inline nlohmann::json Region(float x) { return {{"texture", "atlas"}, {"rect", {0, 0, 8, 8}}, {"x", x}}; }

inline platform::skeleton::SkeletonDataRef TestSkeleton() {
    using nlohmann::json;
    json bones = json::array({{{"name", "root"}},
                              {{"name", "chest"}, {"parent", "root"}, {"y", 2}},
                              {{"name", "head"}, {"parent", "chest"}, {"y", 1.5}, {"rotation", 90}},
                              {{"name", "EYE CTRL"}, {"parent", "head"}, {"x", 1.15}},
                              {{"name", "MOUTH"}, {"parent", "head"}, {"x", 0.5}, {"rotation", -90}}});
    json slots = json::array({{{"name", "body"}, {"bone", "chest"}, {"attachment", "body"}},
                              {{"name", "shirt"}, {"bone", "chest"}, {"attachment", "shirt"}}});
    json skins = json::array();
    skins.push_back(
        {{"name", "test"}, {"attachments", {{"body", {{"body", Region(100)}}}, {"shirt", {{"shirt", Region(100)}}}}}});
    skins.push_back({{"name", "default clothes"}, {"attachments", {{"shirt", {{"shirt", Region(-1)}}}}}});
    for (int n = 1; n <= 16; ++n)
        skins.push_back(
            {{"name", "Clothes" + std::to_string(n)}, {"attachments", {{"shirt", {{"shirt", Region(float(n))}}}}}});
    json animations = json::array();
    for (const std::string& name : AnimationNames())
        animations.push_back(
            {{"name", name},
             {"duration", 1},
             {"bones", {{"chest", {{"rotate", {{{"time", 0}, {"angle", 0}}, {{"time", 1}, {"angle", 1}}}}}}}}});
    json doc = {{"name", "tester"}, {"bones", bones}, {"slots", slots}, {"skins", skins}, {"animations", animations}};
    auto atlas = std::make_shared<engine::Texture>("atlas", 16, 16);
    platform::skeleton::SkeletonJson reader(
        [atlas](std::string_view name) { return name == "atlas" ? atlas : nullptr; });
    auto data = reader.Read(doc.dump(), "tester");
    EXPECT_TRUE(data) << "the test skeleton did not load";
    return data;
}

// Generator settings for a small head: 3 x 5 front, 2 x 4 lower, 2 x 6 back, 2 x 3 moustache.
struct HeadShape {
    int rows, hairNumber;
    float radius;
    bool back = false, mustache = false;
};
inline constexpr HeadShape kHead[4] = {{3, 4, 2.2f}, {2, 3, 2.0f}, {2, 5, 2.4f, true}, {2, 2, 1.0f, false, true}};

struct CustomerWorld {
    testsupport::TestScene t;
    game::GameManager& manager;
    engine::Camera& camera;
    platform::skeleton::SkeletonDataRef skeleton = TestSkeleton();
    engine::TemplateRef strand = content::MakeHairStrandTemplate();

    CustomerWorld()
        : manager(t.scene.CreateObject("GameManager").AddComponent<game::GameManager>()), camera(MakeCamera(t.scene)) {
        manager.hairPiece = strand;
        manager.game = t.scene.CreateObject("game");
    }

    static engine::Camera& MakeCamera(engine::Scene& scene) {
        engine::SceneObject& o = scene.CreateObject("Main Camera");
        o.tag = engine::Camera::kMainCameraTag;
        o.transform.SetPosition({0, 0, -10});
        auto& camera = o.AddComponent<engine::Camera>();
        camera.orthographicSize = 5;
        return camera;
    }

    // The customer template; with `hair`, four generators of kHead's shapes.
    engine::TemplateRef Template(bool hair) const {
        auto data = skeleton;
        auto piece = strand;
        return engine::MakeTemplate("Customer", [data, piece, hair](engine::SceneObject& root) {
            engine::Scene& scene = root.GetScene();
            auto& script = root.AddComponent<game::CharacterScript>();
            root.AddComponent<engine::AudioSource>();
            root.AddComponent<game::HairStateSaver>();
            engine::SceneObject& bones = scene.CreateObject("Spine", &root.transform);
            auto& animation = bones.AddComponent<platform::skeleton::SkeletonAnimation>();
            animation.skeletonData = data;
            animation.startAnimation = "default";
            script.boneGO = bones;
            auto slot = [&](const char* name) {
                return engine::Handle<engine::SceneObject>(&scene.CreateObject(name, &root.transform));
            };
            script.accessorySlotEarLeft = slot("ear left");
            script.accessorySlotEarRight = slot("ear right");
            script.accessorySlotNeck = slot("neck");
            script.accessorySlotGlasses = slot("glasses");
            script.accessorySlotMask = slot("mask");
            script.accessorySlotHair = slot("hair");
            script.accessorySlotClothing = slot("clothing");
            if (!hair) return;
            engine::Handle<engine::SceneObject>* roots[4] = {&script.hairGenerator, &script.hairGeneratorLower,
                                                             &script.hairGeneratorBack, &script.hairGeneratorMustache};
            for (int g = 0; g < 4; ++g) {
                engine::SceneObject& o = scene.CreateObject("generator " + std::to_string(g), &root.transform);
                o.transform.SetLocalPosition({0, 2.5f - float(g), 0});
                auto& generator = o.AddComponent<game::HairGenerator>();
                generator.hairToInstance = piece;
                generator.rows = kHead[g].rows;
                generator.hairNumber = kHead[g].hairNumber;
                generator.radiusX = generator.radiusY = kHead[g].radius;
                generator.backHair = kHead[g].back;
                generator.isMustache = kHead[g].mustache;
                *roots[g] = o;
            }
        });
    }

    // Seats a customer through the game manager and runs its start.
    game::CharacterScript& Seat(bool hair = false, int number = 2) {
        manager.characterPrefab.assign(static_cast<std::size_t>(number), Template(hair));
        manager.lastSelectedDoll = number;
        manager.InstantiateCharacter(number);
        t.Step();
        return *manager.character->GetComponent<game::CharacterScript>();
    }

    platform::skeleton::AnimationState& State(const game::CharacterScript& c) {
        return *c.SkeletonComponent()->GetState();
    }

    // The mouse: applied at the start of the next frame.
    void Hold(engine::Vector2 at) {
        t.app.input.QueueMouseMove(at);
        t.app.input.QueueMouseButton(0, true);
    }
    void Release() { t.app.input.QueueMouseButton(0, false); }
};

}  // namespace charactertest
