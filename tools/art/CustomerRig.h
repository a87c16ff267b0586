// CustomerRig: a customer's skeleton file (bones, slots, skins and animations in
// the skeleton JSON format) and its entry of the customers' description, both
// written from the customer's look and the shared atlas layout, so every
// attachment names a region that exists and sits where the painter drew it.
#pragma once

#include <nlohmann/json.hpp>

#include "tools/art/CustomerLook.h"

namespace art {

nlohmann::ordered_json CustomerSkeleton(const CustomerLook& look);
nlohmann::ordered_json CustomerDescription(const CustomerLook& look);

}  // namespace art
