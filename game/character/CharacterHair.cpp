// The customer's hair from the loaded style: the four generators in order, each
// with its own list of records; with revised records they share the raw arrays,
// each reading the block that starts after the strands of the generators before it.
#include <array>

#include "engine/Log.h"
#include "game/character/CharacterScript.h"
#include "game/hair/HairGenerator.h"
#include "game/persistence/HairStateSaver.h"

namespace game {

namespace {

HairGenerator* GeneratorOn(engine::SceneObject* object) {
    return object ? object->GetComponent<HairGenerator>() : nullptr;
}

}  // namespace

void CharacterScript::BuildHair(const HairStateSaver& saver) {
    if (saver.saveVersion != 1) {
        BuildHairFrom(saver.hairSaveData);
        return;
    }
    const auto& style = saver.hairSaveData_rev;
    const std::array<const std::vector<persistence::SaveObject_Rev>*, 4> lists{
        &style.objects, &style.objectsLow, &style.objectsBack, &style.objectsMustache};
    const std::array<std::int32_t, 4> offsets = persistence::RawSlotOffsets(style);
    const std::vector<engine::SceneObject*> roots = Generators();
    for (std::size_t g = 0; g < roots.size(); ++g) {
        if (HairGenerator* generator = GeneratorOn(roots[g]))
            generator->Generate_Rev(*lists[g], saver.hairRawData_rev, offsets[g]);
        else
            engine::Log::Warning("CharacterScript: {} lacks hair generator {}", GetObject().name, g);
    }
}

void CharacterScript::BuildHairFrom(const persistence::SaveData_HairStyle& style) {
    const std::array<const std::vector<persistence::SaveObject>*, 4> lists{&style.objects, &style.objectsLow,
                                                                           &style.objectsBack, &style.objectsMustache};
    const std::vector<engine::SceneObject*> roots = Generators();
    for (std::size_t g = 0; g < roots.size(); ++g) {
        if (HairGenerator* generator = GeneratorOn(roots[g]))
            generator->Generate(*lists[g]);
        else
            engine::Log::Warning("CharacterScript: {} lacks hair generator {}", GetObject().name, g);
    }
}

}  // namespace game
