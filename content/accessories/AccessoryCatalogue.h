// AccessoryCatalogue: the items a child can put on a customer, read from the
// authored table "accessories/catalogue.csv" (its README says the columns).
// Each item becomes a template "Accessories/" + id (a sprite with the item's
// AccessoryPrefab, tagged "Accessory") and an entry of the game manager's list
// for its kind, in table order. A row that names an unknown kind, repeats an id
// or is not a plain name is logged and left out; the rest loads.
#pragma once

#include <string_view>

#include "engine/Resources.h"
#include "game/core/GameManager.h"

namespace content {

inline constexpr std::string_view kAccessoryCataloguePath = "accessories/catalogue.csv";

// Reads the table and fills the manager's lists; the number of items loaded.
int LoadAccessoryCatalogue(engine::Resources& resources, game::GameManager& manager);
// The same from the table's text (tests).
int LoadAccessoryCatalogue(std::string_view table, engine::Resources& resources, game::GameManager& manager);

}  // namespace content
