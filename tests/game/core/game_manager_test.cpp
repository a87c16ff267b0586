// The game manager's hair pieces: colour tables, the shared hair materials built
// at start, the smoothed frame rate.
#include <gtest/gtest.h>

#include "content/hair/HairColorTables.h"
#include "content/hair/HairStrandTemplate.h"
#include "engine/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/hair/HairScript.h"
#include "support/TestScene.h"

using game::GameManager;
using Type = GameManager::ColorType;

namespace {

// The tests fill the manager's colour tables and textures by hand or through the content loaders,
// then read back colours, materials and warnings. GetHairColor picks a table by type and answers
// magenta when the type or the index is out of range, and the loader uses the same magenta for
// tones it cannot fill. The shared materials are built when the manager starts, so the textures
// have to be assigned before the first step.
struct ColorCase {
    int index;
    Type type;
    engine::Color expected;
};

class GameManagerColors : public testing::TestWithParam<ColorCase> {};

TEST_P(GameManagerColors, ReadTheTableOfTheType) {
    testsupport::TestScene t;
    auto& m = t.scene.CreateObject("GameManager").AddComponent<GameManager>();
    // Each table has its own channel, red, green or blue, and each index its own strength, so a
    // wrong table or a wrong index both give a different colour.
    m.baseColors = {{0.1f, 0, 0, 1}, {0.2f, 0, 0, 1}};
    m.shadowColors = {{0, 0.1f, 0, 1}, {0, 0.2f, 0, 1}};
    m.highlightColors = {{0, 0, 0.1f, 1}, {0, 0, 0.2f, 1}};
    EXPECT_EQ(m.GetHairColor(GetParam().index, GetParam().type), GetParam().expected);
}

// The types 3 and -1 lie outside the three tables. Index 2 is one past the end of a table of two,
// and -1 lies before its start.
INSTANTIATE_TEST_SUITE_P(GameManager, GameManagerColors,
                         testing::Values(ColorCase{1, Type::BASE, {0.2f, 0, 0, 1}},
                                         ColorCase{0, Type::SHADOW, {0, 0.1f, 0, 1}},
                                         ColorCase{1, Type::HIGHLIGHT, {0, 0, 0.2f, 1}},
                                         ColorCase{0, static_cast<Type>(3), engine::Color::Magenta()},
                                         ColorCase{1, static_cast<Type>(-1), engine::Color::Magenta()},
                                         ColorCase{2, Type::BASE, engine::Color::Magenta()},
                                         ColorCase{-1, Type::SHADOW, engine::Color::Magenta()}));

TEST(GameManager, BuildsThreeSharedHairMaterialsFromTheStrandTemplate) {
    testsupport::TestScene t;
    auto& m = t.scene.CreateObject("GameManager").AddComponent<GameManager>();
    m.hairPiece = content::MakeHairStrandTemplate();
    m.hairAtlas = std::make_shared<engine::Texture>("hairAtlas", 2, 2);
    m.stubbleTexture = std::make_shared<engine::Texture>("stubble", 2, 2);
    m.transparentTexture = std::make_shared<engine::Texture>("transparent", 2, 2);
    // The count is taken with the manager in place but before it starts, so a strand copy left
    // behind by the start would raise it.
    const std::size_t objects = t.scene.ObjectCount();
    t.Step();
    struct Expect {
        const engine::MaterialRef& material;
        const engine::TextureRef& texture;
    };
    for (const Expect& e : {Expect{m.hairAtlasMaterial, m.hairAtlas}, Expect{m.stubbleMaterial, m.stubbleTexture},
                            Expect{m.transparentMaterial, m.transparentTexture}}) {
        ASSERT_TRUE(e.material);
        EXPECT_EQ(e.material->GetTexture("_MainTex"), e.texture);
        // Each material takes its texture's name, which tells the three apart although they come
        // from one template.
        EXPECT_EQ(e.material->name, e.texture->name);
    }
    EXPECT_NE(m.hairAtlasMaterial, m.stubbleMaterial);
    m.stubbleMaterial->color = {1, 0, 0, 1};
    EXPECT_EQ(m.hairAtlasMaterial->color, engine::Color::White()) << "the copies are independent";
    EXPECT_EQ(t.scene.ObjectCount(), objects) << "both strand copies are gone";
}

TEST(GameManager, WithoutAStrandTemplateTheMaterialsArePlainAndItSaysSo) {
    testsupport::TestScene t;
    auto& m = t.scene.CreateObject("GameManager").AddComponent<GameManager>();
    // The strand template is left unset on purpose. The texture alone must still give a usable
    // material, with a warning in the log.
    m.hairAtlas = std::make_shared<engine::Texture>("hairAtlas", 2, 2);
    t.Step();
    ASSERT_TRUE(m.hairAtlasMaterial);
    EXPECT_EQ(m.hairAtlasMaterial->MainTexture(), m.hairAtlas);
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "no hair strand template"));
}

TEST(GameManager, SmoothTimeIsTheSmoothedFrameRate) {
    testsupport::TestScene t;
    auto& m = t.scene.CreateObject("GameManager").AddComponent<GameManager>();
    // Sixty frames of 1/30 second give the smoothing two seconds to settle. Despite its name the
    // field holds frames per second, so the expected value is 30.
    t.Step(60, 1.0f / 30);
    EXPECT_NEAR(m.smoothTime, 30, 0.01f);
}

TEST(HairColorTables, TheAuthoredTablesHoldTenColoursOfEachTone) {
    testsupport::TestScene t;
    auto& m = t.scene.CreateObject("GameManager").AddComponent<GameManager>();
    ASSERT_TRUE(content::LoadHairColorTables(t.app.GetResources(), m));
    for (const auto* table : {&m.baseColors, &m.shadowColors, &m.highlightColors}) {
        // The size is asserted because the loop further down reads indexes 0 to 9 without
        // checking.
        ASSERT_EQ(table->size(), 10u);
        // Magenta marks a tone that could not be read, so no authored colour may have it.
        for (const auto& c : *table) EXPECT_NE(c, engine::Color::Magenta());
    }
    for (int i = 0; i < 10; ++i) {
        // Brightness is taken as the plain sum of the three channels: at each index the shadow has
        // to be darker than the base and the highlight lighter.
        auto sum = [](engine::Color c) { return c.r + c.g + c.b; };
        EXPECT_LT(sum(m.shadowColors[i]), sum(m.baseColors[i])) << "colour " << i;
        EXPECT_GT(sum(m.highlightColors[i]), sum(m.baseColors[i])) << "colour " << i;
    }
    EXPECT_FALSE(t.log.Contains(engine::Log::Level::Warning, "Hair colours"));
}

TEST(HairColorTables, ABrokenTableDrawsMagentaAndSaysWhy) {
    testsupport::TestScene t;
    auto& m = t.scene.CreateObject("GameManager").AddComponent<GameManager>();
    // Text that is not JSON makes the parser return false and lookups answer magenta. The same
    // manager is used again below, so the failure must not spoil a later load.
    EXPECT_FALSE(content::ParseHairColorTables("{ not json", m));
    EXPECT_EQ(m.GetHairColor(3, Type::BASE), engine::Color::Magenta());
    EXPECT_TRUE(
        content::ParseHairColorTables(R"({"colors": [{"name": "red", "base": "#FF0000", "shadow": "#80000080"}]})", m));
    // Red is the only entry in the text but lands at index 4, so the place in the table follows
    // from the colour's name, not from its order in the list.
    EXPECT_EQ(m.baseColors[4], (engine::Color{1, 0, 0, 1}));
    // The last pair of the eight digits is the alpha: 80 in hexadecimal is 128, and 128 / 255 is
    // about 0.502. A colour of six digits, like the base, gets alpha 1.
    EXPECT_NEAR(m.shadowColors[4].a, 128 / 255.0f, 1e-6f);
    // Missing parts do not fail the load: the absent highlight, like the absent colour at index 0,
    // becomes magenta and is named in a warning.
    EXPECT_EQ(m.highlightColors[4], engine::Color::Magenta());
    EXPECT_EQ(m.baseColors[0], engine::Color::Magenta());
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "black is missing"));
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "red has no usable highlight tone"));
}

}  // namespace
