/*
 * Builds the strand template: a builder lambda adds the strand script to the root, hangs four mesh
 * layers under it and stores them in the script's fields. Registration makes the template and
 * files it under the strand's resource path.
 */
#include "content/hair/HairStrandTemplate.h"

#include "engine/Material.h"
#include "engine/MeshCollider.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "game/hair/HairScript.h"
#include "game/hair/LayerSort.h"

namespace content {

namespace {

engine::SceneObject& AddLayer(engine::SceneObject& strand, const char* name, int offset,
                              const engine::MaterialRef& material) {
    engine::SceneObject& layer = strand.GetScene().CreateObject(name, &strand.transform);
    auto& filter = layer.AddComponent<engine::MeshFilter>();
    // A new, empty mesh for this layer, made while the builder runs, so strands and layers do not
    // share geometry; they do share the material passed in.
    filter.mesh = std::make_shared<engine::Mesh>();
    filter.mesh->name = name;
    layer.AddComponent<engine::MeshRenderer>().material = material;
    auto& sort = layer.AddComponent<game::LayerSort>();
    sort.offset = offset;
    // Ties the layer's sorting to the strand object, with the offset to rank it among its sister
    // layers.
    sort.parentObject = strand;
    return layer;
}

}  // namespace

engine::TemplateRef MakeHairStrandTemplate() {
    // The strand's own material; the game manager copies it into the shared hair
    // materials, which replace it on every live strand.
    auto baseMaterial = std::make_shared<engine::Material>("HairBase");
    // The lambda holds its own reference to the material, which keeps it alive as long as the
    // template.
    return engine::MakeTemplate("HairPiece", [baseMaterial](engine::SceneObject& root) {
        auto& strand = root.AddComponent<game::HairScript>();
        engine::SceneObject& base = AddLayer(root, "hairBase", kBaseOffset, baseMaterial);
        base.AddComponent<engine::MeshCollider>();
        engine::SceneObject& shadow = AddLayer(root, "hairShadow", kShadowOffset, baseMaterial);
        engine::SceneObject& highlight = AddLayer(root, "hairHighlight", kHighlightOffset, baseMaterial);
        engine::SceneObject& solid = AddLayer(root, "solid", kSolidOffset, baseMaterial);
        strand.hairBase = base;
        strand.hairShadow = shadow;
        strand.hairHighlight = highlight;
        strand.solid = solid;
    });
}

void RegisterHairStrandTemplate(engine::Resources& resources) {
    resources.RegisterTemplate(kHairPiecePath, MakeHairStrandTemplate());
}

}  // namespace content
