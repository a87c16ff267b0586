// The shipped promotion document: the game itself is in it (switching its
// dialog on) and every app it promotes has its icon shipped, so the dialog
// works on a first start without a network download.
#include <gtest/gtest.h>

#include "engine/render/ImageCodec.h"
#include "game/services/CrossPromo.h"
#include "game/services/CrossPromoData.h"
#include "support/TestScene.h"

namespace {

using game::CrossPromoData;

TEST(CrossPromoAssets, EveryShippedAppHasItsShippedIcon) {
    testsupport::TestScene t;
    auto text = t.app.GetResources().LoadText("crosspromo");
    ASSERT_TRUE(text);
    auto document = nlohmann::ordered_json::parse(*text, nullptr, false);
    std::vector<std::string> warnings;
    auto own = CrossPromoData::Prepare(document, game::CrossPromo::kApplicationId,
                                       [&](const std::string& w) { warnings.push_back(w); });
    EXPECT_EQ(own, std::optional<bool>(true));
    EXPECT_TRUE(warnings.empty());
    ASSERT_GE(CrossPromoData::AppCount(document), 2);
    for (auto& [key, entry] : document.items()) {
        if (!CrossPromoData::IsApp(key)) continue;
        std::string sprite = std::string(game::CrossPromo::kSpriteFolder) +
                             CrossPromoData::SpriteName(CrossPromoData::Text(entry, "icon_filename"));
        auto bytes = t.app.GetResources().LoadBytes(sprite);
        ASSERT_TRUE(bytes) << key << ": " << sprite;
        auto texture = engine::ImageCodec::Decode(*bytes, sprite);
        ASSERT_TRUE(texture) << sprite;
        EXPECT_EQ(texture->Width(), 256) << sprite;
        EXPECT_EQ(texture->Height(), 256) << sprite;
        EXPECT_EQ(CrossPromoData::Text(entry, "dynamic_link").rfind("https://", 0), 0u) << key;
    }
}

}  // namespace
