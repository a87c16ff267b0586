// The salon scene as the game opens it: the main camera, the backdrop, the game
// manager with the hair textures, colour tables, strand template and the nine
// customer templates, and the tool root that the tools will sit on.
// RegisterContent puts the strand template where Resources finds it; BuildSalon
// fills an empty scene; SeatCustomer puts a customer in the chair with its
// preset style, as choosing it on the menu does.
#pragma once

#include <string_view>

#include "content/customers/CustomerLibrary.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace content {

inline constexpr const char* kToolRootName = "Game";
// Drawn behind everything, back hair included.
inline constexpr int kBackdropSortingOrder = -30000;

// On the game manager's object: keeps the customers' shared skeletons for as long
// as the salon is open.
struct SalonContent : engine::Component {
    explicit SalonContent(const engine::Resources& resources) : library(resources) {}
    CustomerLibrary library;
};

void RegisterContent(engine::Resources& resources);
// Returns the object carrying the GameManager.
engine::SceneObject& BuildSalon(engine::Scene& scene);
// The customer numbered n (1 to 9) in the chair: fresh from its preset, or with
// the style of the photo `photoName` (its files in the data folder's Photos/), as
// reopening a photo does. False when there is no game manager or no such customer.
bool SeatCustomer(int n, std::string_view photoName = {});

}  // namespace content
