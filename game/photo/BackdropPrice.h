// BackdropPrice: on a backdrop menu entry sold for coins, its price. The entry
// is bought when the preference "itemName" + the entry's object name is 1 (the
// key the progression keeps its bought items under).
#pragma once

#include <cstdint>
#include <string>

#include "engine/Scene.h"

namespace game {

class BackdropPrice : public engine::Component {
public:
    static constexpr const char* kBoughtKeyPrefix = "itemName";

    std::int32_t price = 0;

    bool Bought() const;
};

}  // namespace game
