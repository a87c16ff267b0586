// BannerClearance: keeps a rectangle along the bottom of the screen above the ad
// banner while one shows, and back at the bottom when none does, so the banner
// never covers controls a child needs (the tool bar).
#pragma once

#include "engine/Scene.h"

namespace content {

class BannerClearance : public engine::Component {
public:
    void Update() override;
};

}  // namespace content
