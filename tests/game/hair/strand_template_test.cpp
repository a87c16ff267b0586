// The authored strand template: four layers, the collider on the base, registered
// for the game manager.
#include <gtest/gtest.h>

#include "HairWorld.h"
#include "engine/MeshCollider.h"

using hairtest::HairWorld;

namespace {

// Takes strands from HairWorld and inspects how they are put together: four child objects, each
// with a mesh filter and a sort component that points back to the strand, and a collider on the
// base. Meshes are compared by handle, within a strand and between two strands, because a shared
// mesh would let one write over the other's geometry. The last test registers the template in a
// plain scene and looks it up by path.
TEST(StrandTemplate, BuildsTheStrandWithItsFourLayers) {
    HairWorld w;
    game::HairScript& s = w.Strand();
    struct Layer {
        const engine::Handle<engine::SceneObject>& object;
        const char* name;
        int offset;
    };
    // Expected offsets come from the content constants, so this checks that each constant reaches
    // its own layer.
    for (const Layer& l : {Layer{s.hairBase, "hairBase", content::kBaseOffset},
                           Layer{s.hairShadow, "hairShadow", content::kShadowOffset},
                           Layer{s.hairHighlight, "hairHighlight", content::kHighlightOffset},
                           Layer{s.solid, "solid", content::kSolidOffset}}) {
        // Must stop the test here, since the lines below dereference the handle.
        ASSERT_TRUE(l.object) << l.name;
        EXPECT_EQ(l.object->name, l.name);
        EXPECT_EQ(l.object->transform.Parent(), &s.GetTransform());
        auto* sort = l.object->GetComponent<game::LayerSort>();
        ASSERT_NE(sort, nullptr);
        EXPECT_EQ(sort->offset, l.offset);
        EXPECT_EQ(sort->parentObject.Get(), &s.GetObject());
        EXPECT_NE(l.object->GetComponent<engine::MeshFilter>(), nullptr);
    }
    EXPECT_NE(s.hairBase->GetComponent<engine::MeshCollider>(), nullptr);
    EXPECT_EQ(s.hairShadow->GetComponent<engine::MeshCollider>(), nullptr);
    EXPECT_NE(s.baseMF->mesh, s.shadowMF->mesh) << "each layer has its own mesh";
}

TEST(StrandTemplate, EachStrandHasItsOwnMeshes) {
    HairWorld w;
    game::HairScript& a = w.Strand();
    game::HairScript& b = w.Strand();
    EXPECT_NE(a.baseMF->mesh, b.baseMF->mesh);
}

TEST(StrandTemplate, IsRegisteredUnderItsPath) {
    testsupport::TestScene t;
    content::RegisterHairStrandTemplate(t.app.GetResources());
    EXPECT_NE(t.app.GetResources().LoadTemplate(content::kHairPiecePath), nullptr);
}

}  // namespace
