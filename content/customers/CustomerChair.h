// CustomerChair: the salon scene (BuildSalon, with the nine customer templates on
// its game manager), seating customers the way the play flow does
// (GameManager::InstantiateCharacter) and letting them settle, for the tools and
// checks that look at a customer without going through the menus. The scene
// must outlive the chair.
#pragma once

#include "content/customers/CustomerLibrary.h"
#include "engine/Scene.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"

namespace content {

class CustomerChair {
public:
    // Builds the salon in `scene`.
    explicit CustomerChair(engine::Scene& scene);

    game::GameManager& Manager() const { return *manager_; }
    CustomerLibrary& Library() const { return *library_; }

    // Seats customer `number` with its preset style (the manager's loadLast and
    // loadFromPhotos decide, as in the game) and steps `frames` frames of
    // `seconds` so that the customer starts and its strands settle. nullptr (the
    // manager logs why) when nobody could be seated.
    game::CharacterScript* Seat(int number, int frames = 3, float seconds = 1.0f / 60.0f);

private:
    engine::Scene& scene_;
    game::GameManager* manager_ = nullptr;
    CustomerLibrary* library_ = nullptr;
};

}  // namespace content
