// The accessory catalogue as shipped: enough items of every kind, each with its
// painted sprite and a template under "Accessories/"; and a table with bad rows
// loads the good ones and names the others.
#include <gtest/gtest.h>

#include <map>

#include "content/accessories/AccessoryCatalogue.h"
#include "content/accessories/DressWorld.h"

namespace {

using dresstest::DressWorld;

// The sizes are lower bounds, so the shipped table can grow without touching this test. The salon
// is built in full because its build fills the manager's lists that are read here.
TEST(AccessoryCatalogue, EveryKindHasEnoughItemsEachWithItsSpriteAndTemplate) {
    DressWorld w;
    const game::GameManager& m = *w.manager;
    for (const auto* list : {&m.hatAccessories, &m.glassesAccessories, &m.maskAccessories, &m.necklaceAccessories,
                             &m.scarfAccessories, &m.earringAccessories, &m.braidAccessories})
        EXPECT_GE(list->size(), 6u);
    EXPECT_GE(m.clothingAccessories.size(), 5u);
    for (const auto* list : {&m.hatAccessories, &m.clothingAccessories, &m.earringAccessories})
        for (const auto& item : *list) {
            SCOPED_TRACE(item->id);
            // Stops the test here when an item has no picture, since the next check reads the
            // width through both pointers.
            ASSERT_TRUE(item->sprite && item->sprite->texture);
            EXPECT_EQ(item->sprite->texture->Width(), 128) << "painted, not the missing-image stand-in";
            // The template found by path has to be the very one the item carries, so looking an
            // item up by its id and taking it from the manager's list lead to the same object.
            EXPECT_EQ(w.t.app.GetResources().LoadTemplate("Accessories/" + item->id), item->prefab);
        }
    // Every outfit dresses the customer in clothes its skeleton has.
    for (const auto& outfit : m.clothingAccessories)
        EXPECT_TRUE(outfit->clothingID == game::CharacterScript::kDefaultClothes ||
                    (outfit->clothingID >= 0 && outfit->clothingID < 4))
            << outfit->id;
    // The log also covers the loading done inside the DressWorld constructor, so one warning about
    // any shipped row fails the test.
    EXPECT_FALSE(w.t.log.Contains(engine::Log::Level::Warning, "AccessoryCatalogue"));
}

TEST(AccessoryCatalogue, BadRowsAreNamedAndLeftOutAndTheRestLoads) {
    // A bare scene with only a manager is used instead of DressWorld, so the lists hold nothing
    // but the rows given below.
    testsupport::TestScene t;
    engine::SceneObject& object = t.scene.CreateObject("GameManager");
    auto& manager = object.AddComponent<game::GameManager>();
    // The second hat_01 differs from the first in colour and variant, which shows that the id
    // alone makes a row a duplicate. The other rows carry a path in the id, an unknown kind and a
    // path in the sound name.
    const int loaded = content::LoadAccessoryCatalogue(
        "id,category,kind,colour,variant,size,pileScale,default,price,dropSound,clothingID\n"
        "hat_01,5,hat,ff0000,0,2,1,1,,drop,\n"
        "hat_01,5,hat,00ff00,1,2,1,1,,drop,\n"
        "../cape,5,hat,00ff00,1,2,1,1,,drop,\n"
        "wig_01,5,wig,00ff00,1,2,1,1,,drop,\n"
        "ring_01,8,earring,ffc42e,0,0.6,1,0,,../../boom,\n",
        t.app.GetResources(), manager);
    // Five rows go in and two count: the first hat_01 and ring_01. The repeated hat, the cape and
    // the wig are left out.
    EXPECT_EQ(loaded, 2);
    ASSERT_EQ(manager.hatAccessories.size(), 1u);
    EXPECT_EQ(manager.earringAccessories.size(), 1u);
    EXPECT_FALSE(manager.earringAccessories[0]->isUnlockedByDefault);
    // A bad sound name costs the item only its sound, while a bad id costs the whole row: ring_01
    // still loads.
    EXPECT_EQ(manager.earringAccessories[0]->dropSound, nullptr) << "a sound name that is not plain is not followed";
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "the item hat_01 is listed twice"));
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "(\"../cape\", kind \"hat\") is left out"));
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "(\"wig_01\", kind \"wig\") is left out"));
}

}  // namespace
