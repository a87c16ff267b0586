// author_presets ASSETS_DIR: styles the nine customers' preset heads and saves
// them with the game's own authoring save (CharacterScript::SaveHairPreset), as
// Resources/HairStyles/hairstyle_00N.bytes and _raw.bytes under ASSETS_DIR.
// Each customer is seated with fresh hair (its old preset is removed first, so
// the seat does not read it back) from a fixed seed, then styled the way the
// salon tools style hair: the colour brush paints each strand, the grower and
// scissors set lengths, the irons set the style, and a shake lets the strands
// hang before the save. Run it by hand after changing a customer's generators or
// look and commit what it writes; the build does not run it.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "content/customers/CustomerChair.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/TempFolder.h"
#include "game/hair/HairColoringTool.h"
#include "game/hair/HairGenerator.h"
#include "game/hair/HairScript.h"
#include "game/persistence/StyleFiles.h"

namespace {

namespace fs = std::filesystem;
using Color = game::HairScript::HairColor;
using Style = game::HairScript::HairStyle;

// The style of one generator's strands: length (each strand varies by up to
// `spread` of it), width and shape, and how the comb lays them: how far it
// pulls a strand's tip, down and out to the strand's own side of the parting
// (`outward` across for every unit down).
struct Layer {
    float length = 1;
    float spread = 0.1f;
    float width = 0.5f;
    Style style = Style::straight;
    float comb = 0;
    float outward = 0.3f;
};

// One customer's preset head: the colour of the head hair and of the beard, the
// four layers (front, lower, back, face) and how hard the strands are shaken
// before they settle (0: they keep growing out from the head).
struct Look {
    Color color;
    Color faceColor;
    Layer front, lower, back, face;
    float shake;
};

constexpr int kFrameRate = 60;
constexpr float kFrame = 1.0f / kFrameRate;
constexpr float kSettleSeconds = 3;
// Brush passes over a strand: each moves its colours a third of the way to the target.
constexpr int kPaintPasses = 14;

const Look& LookOf(int number) {
    static const Look kLooks[9] = {
        // 1 Mia: blonde, a soft wavy cap and long wavy hair down the back.
        {Color::blonde,
         Color::blonde,
         {1.6f, 0.1f, 0.5f, Style::wavy, 2, 0.6f},
         {1.4f, 0.1f, 0.5f, Style::wavy, 0.8f, 0.6f},
         {5.5f, 0.1f, 0.6f, Style::wavy, 25, 0.3f},
         {},
         0.3f},
        // 2 Leo: a short brown crop and a trim moustache.
        {Color::brown,
         Color::brown,
         {1.2f, 0.1f, 0.5f, Style::straight, 0.3f, 0.8f},
         {1.1f, 0.1f, 0.5f, Style::straight, 0.3f, 0.8f},
         {1.6f, 0.1f, 0.5f, Style::straight, 0.8f, 0.8f},
         {0.5f, 0.1f, 1.1f, Style::straight, 0.1f, 0.6f},
         0.2f},
        // 3 Zara: black curls, full all round.
        {Color::black,
         Color::black,
         {1.9f, 0.15f, 0.6f, Style::curly, 0.8f, 0.8f},
         {1.7f, 0.15f, 0.6f, Style::curly, 0.6f, 0.8f},
         {3.6f, 0.15f, 0.7f, Style::curly, 8, 0.5f},
         {},
         0.3f},
        // 4 Omar: short black hair and a full beard.
        {Color::black,
         Color::black,
         {1.2f, 0.1f, 0.5f, Style::straight, 0.3f, 0.8f},
         {1.1f, 0.1f, 0.5f, Style::straight, 0.3f, 0.8f},
         {1.5f, 0.1f, 0.5f, Style::straight, 0.6f, 0.8f},
         {0.9f, 0.1f, 1.0f, Style::curly, 0.6f, 0.3f},
         0.2f},
        // 5 Lily: long straight red hair with a fringe.
        {Color::red,
         Color::red,
         {1.7f, 0.08f, 0.5f, Style::straight, 1.5f, 0.5f},
         {1.5f, 0.08f, 0.5f, Style::straight, 1, 0.5f},
         {6.5f, 0.08f, 0.6f, Style::straight, 30, 0.35f},
         {},
         0.3f},
        // 6 Ben: short black waves.
        {Color::black,
         Color::black,
         {1.4f, 0.12f, 0.5f, Style::wavy, 0.5f, 0.8f},
         {1.3f, 0.12f, 0.5f, Style::wavy, 0.5f, 0.8f},
         {1.8f, 0.12f, 0.5f, Style::wavy, 1, 0.8f},
         {},
         0.2f},
        // 7 Nia: black curls, shorter on top, longer at the back (ponytail strands).
        {Color::black,
         Color::black,
         {1.5f, 0.15f, 0.55f, Style::curly, 0.5f, 0.8f},
         {1.4f, 0.15f, 0.55f, Style::curly, 0.5f, 0.8f},
         {3.2f, 0.15f, 0.6f, Style::curly, 8, 0.4f},
         {},
         0.3f},
        // 8 Gus: thin blonde hair and a big beard.
        {Color::blonde,
         Color::blonde,
         {1.1f, 0.1f, 0.45f, Style::straight, 0.8f, 1.2f},
         {1.0f, 0.1f, 0.45f, Style::straight, 0.3f, 0.8f},
         {1.4f, 0.1f, 0.5f, Style::straight, 0.6f, 0.8f},
         {1.2f, 0.1f, 1.0f, Style::wavy, 1, 0.3f},
         0.2f},
        // 9 Kiko: a brown wavy bob.
        {Color::brown,
         Color::brown,
         {1.7f, 0.1f, 0.55f, Style::wavy, 1.2f, 0.6f},
         {1.5f, 0.1f, 0.55f, Style::wavy, 1, 0.6f},
         {3.0f, 0.1f, 0.6f, Style::wavy, 10, 0.4f},
         {},
         0.3f},
    };
    return kLooks[number - 1];
}

// The colour brush over every point of the strand's first segment, as the
// colouring tool paints it; the points grown later take that colour along.
void Paint(game::HairScript& strand, Color color, engine::SceneObject& brush) {
    strand.hairColor = color;
    for (int pass = 0; pass < kPaintPasses; ++pass) {
        engine::Vector3 first = strand.controlPoints.empty() ? engine::Vector3{} : strand.controlPoints[0];
        brush.transform.SetPosition(strand.GetTransform().TransformPoint(first));
        strand.Refresh(true, false);
    }
}

// Grows or cuts the strand to its layer's length and shapes it.
void Shape(game::HairScript& strand, const Layer& layer, engine::Random& random) {
    strand.isShaved = false;
    strand.isStubble = false;
    strand.length = layer.length * random.Range(1 - layer.spread, 1 + layer.spread);
    strand.width = layer.width;
    strand.hairStyle = layer.style;
    strand.Refresh(false, false);
}

// Strokes of the comb over the whole strand, each pulling its tip a little down
// and out; strands at the middle of the head go to the side their texture faces.
void Comb(game::HairScript& strand, const Layer& layer) {
    if (layer.comb <= 0) return;
    constexpr int kStrokes = 80;
    constexpr float kTipReach = 2.5f;  // Morph moves a strand's tip this many times the offset
    const float x = strand.GetTransform().LocalPosition().x;
    const float side = std::fabs(x) > 0.05f ? (x > 0 ? 1.0f : -1.0f) : (strand.mirrored ? 1.0f : -1.0f);
    const engine::Vector3 pull =
        engine::Vector3{side * layer.outward, -1, 0}.Normalized() * (layer.comb / (kStrokes * kTipReach));
    const engine::Vector3 root = strand.GetTransform().Position();
    for (int i = 0; i < kStrokes; ++i) strand.Morph(root, pull, strand.length + 2, 1, 0);
}

bool Author(engine::Application& app, int number) {
    const std::string name = "hairstyle_" + std::string(number < 10 ? "00" : "0") + std::to_string(number);
    const auto files = game::persistence::StyleFiles::At(app.AssetsFolder() / "Resources" / "HairStyles", name);
    std::error_code ec;
    fs::remove(files.main, ec);
    fs::remove(files.raw, ec);

    engine::Scene scene(app, 1000u + static_cast<std::uint32_t>(number));
    content::CustomerChair chair(scene);
    game::CharacterScript* customer = chair.Seat(number, 2, kFrame);
    if (!customer) return false;
    const Look& look = LookOf(number);

    engine::SceneObject& brush = scene.CreateObject("brush");
    engine::SceneObject* tools = chair.Manager().game.Get();
    if (!tools) return false;
    auto& colouring = tools->AddComponent<game::HairColoringTool>();
    colouring.coloringParticle = brush;

    const std::vector<engine::SceneObject*> generators = customer->Generators();
    const Layer* layers[4] = {&look.front, &look.lower, &look.back, &look.face};
    for (std::size_t g = 0; g < generators.size(); ++g) {
        if (!generators[g]) continue;
        const bool face = g == 3;
        for (engine::Transform* child : generators[g]->transform.Children()) {
            auto* strand = child->GetObject().GetComponent<game::HairScript>();
            if (!strand || strand->isRubberBandHair) continue;
            Paint(*strand, face ? look.faceColor : look.color, brush);
        }
    }
    colouring.SetEnabled(false);
    for (std::size_t g = 0; g < generators.size(); ++g) {
        if (!generators[g]) continue;
        for (engine::Transform* child : generators[g]->transform.Children()) {
            auto* strand = child->GetObject().GetComponent<game::HairScript>();
            if (!strand || strand->isRubberBandHair) continue;
            Shape(*strand, *layers[g], scene.random);
            Comb(*strand, *layers[g]);
            if (look.shake > 0) strand->ToolEffect(look.shake);
        }
    }
    for (int i = 0; i < static_cast<int>(kSettleSeconds * kFrameRate); ++i) scene.Step(kFrame);

    customer->SaveHairPreset();
    return files.MainExists() && files.RawExists();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: author_presets ASSETS_DIR\n");
        return 1;
    }
    const fs::path bin = fs::absolute(argv[0]).parent_path();
    engine::TempFolder scratch("author_presets");
    engine::Application app(scratch.Path(), argv[1]);
    app.GetResources().AddFolder(bin / "generated");
    bool ok = true;
    for (int n = 1; n <= content::CustomerLibrary::kCustomers; ++n) {
        const bool made = Author(app, n);
        std::printf("customer %d: %s\n", n, made ? "preset written" : "FAILED");
        ok = ok && made;
    }
    return ok ? 0 : 2;
}
