/*
 * Reads one saved preference; a missing entry counts as not bought.
 */
#include "game/photo/BackdropPrice.h"

#include "engine/Application.h"

namespace game {

bool BackdropPrice::Bought() const { return GetApp().Prefs().GetInt(kBoughtKeyPrefix + GetObject().name, 0) == 1; }

}  // namespace game
