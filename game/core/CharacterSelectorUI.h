// CharacterSelectorUI: the customer selector. Entry c (1-based) is at c - 1 in
// both lists: its picture and the object carrying its CharacterLoader. The first
// press stops the intro animation and lets the list scroll.
#pragma once

#include <vector>

#include "engine/Scene.h"

namespace game {

class CharacterLoader;

class CharacterSelectorUI : public engine::Component {
public:
    std::vector<engine::Handle<engine::SceneObject>> characterPictures;
    std::vector<engine::Handle<engine::SceneObject>> pictureParent;

    // The entry of customer c, or nullptr.
    CharacterLoader* Entry(int c) const;
    // Forgets every customer's last style.
    void ResetAllCharacters();

    void Update() override;
};

}  // namespace game
