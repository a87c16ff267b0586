/*
 * Packs the customer's parts into one atlas of fixed width. Parts lists names and boxes in units,
 * Pack turns each box into a pixel size and a pivot and then places the regions on shelves from
 * the bottom up, and CustomerAtlasLayout keeps the result of the first call. The mouth, eyelid and
 * outfit names come from the functions here, so a name added to those lists also gets its region.
 */
#include <algorithm>
#include <cmath>

#include "tools/art/CustomerAtlas.h"

namespace art {

namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kPadding = 2;  // clear pixels between regions, so filtering never bleeds

std::vector<std::pair<std::string, Box>> Parts() {
    std::vector<std::pair<std::string, Box>> parts = {
        {"chair back", {-3.7f, -0.7f, 3.7f, 6.0f}},    {"chair seat", {-3.6f, -1.3f, 3.6f, 0.5f}},
        {"chair base", {-2.8f, -5.7f, 2.8f, -1.0f}},   {"legs", {-2.4f, -4.8f, 2.4f, 0.8f}},
        {"neck", {-0.95f, -0.9f, 0.95f, 1.2f}},        {"head", {-2.7f, -2.8f, 2.7f, 2.8f}},
        {"ear left", {-0.55f, -0.75f, 0.55f, 0.75f}},  {"ear right", {-0.55f, -0.75f, 0.55f, 0.75f}},
        {"eye white", {-0.55f, -0.62f, 0.55f, 0.62f}}, {"pupil", {-0.32f, -0.32f, 0.32f, 0.32f}},
        {"brow left", {-0.6f, -0.3f, 0.6f, 0.3f}},     {"brow right", {-0.6f, -0.3f, 0.6f, 0.3f}},
        {"nose", {-0.55f, -0.5f, 0.55f, 0.5f}},
    };
    for (const std::string& lid : EyelidNames()) parts.push_back({lid, {-0.62f, -0.68f, 0.62f, 0.68f}});
    for (const std::string& mouth : MouthNames()) parts.push_back({mouth, {-0.95f, -0.65f, 0.95f, 0.65f}});
    for (int o = 0; o < kOutfits; ++o) {
        parts.push_back({"torso " + OutfitSuffix(o), {-3.0f, -1.2f, 3.0f, 3.8f}});
        parts.push_back({"arm left " + OutfitSuffix(o), {-0.9f, -3.5f, 0.9f, 0.7f}});
        parts.push_back({"arm right " + OutfitSuffix(o), {-0.9f, -3.5f, 0.9f, 0.7f}});
    }
    return parts;
}

AtlasLayout Pack() {
    AtlasLayout layout;
    layout.width = kAtlasWidth;
    for (auto& [name, box] : Parts()) {
        AtlasRegion r{name, box, 0, 0, 0, 0, 0, 0};
        r.width = int(std::ceil(box.Width() * Body::kPixelsPerUnit));
        r.height = int(std::ceil(box.Height() * Body::kPixelsPerUnit));
        // Divided by the rounded-up size, so the pivot still hits the origin's exact pixel: the
        // neck is 121.6 pixels wide, becomes 122, and its origin at 60.8 gives 0.498.
        r.pivotX = -box.minX * Body::kPixelsPerUnit / float(r.width);
        r.pivotY = -box.minY * Body::kPixelsPerUnit / float(r.height);
        layout.regions.push_back(std::move(r));
    }
    // Shelves, tallest parts first; the order of equal heights is the part list's.
    std::vector<AtlasRegion*> order;
    // Pointers are taken only once the vector is complete, since a later push_back could move the
    // regions. Sorting the pointers leaves the regions in list order.
    for (auto& r : layout.regions) order.push_back(&r);
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->height > b->height; });
    int x = kPadding, y = kPadding, shelf = 0;
    for (AtlasRegion* r : order) {
        // A part that would overrun the right padding opens a new shelf above the tallest part of
        // the current one.
        if (x + r->width + kPadding > kAtlasWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        r->x = x;
        r->y = y;
        x += r->width + kPadding;
        shelf = std::max(shelf, r->height);
    }
    // Rounds the height up to a multiple of 16: 1001 becomes 1008.
    layout.height = (y + shelf + kPadding + 15) / 16 * 16;
    return layout;
}

}  // namespace

const AtlasRegion* AtlasLayout::Find(const std::string& name) const {
    for (const auto& r : regions)
        if (r.name == name) return &r;
    return nullptr;
}

std::string OutfitSuffix(int outfit) { return outfit == 0 ? "default" : "clothes" + std::to_string(outfit); }

const std::vector<std::string>& MouthNames() {
    static const std::vector<std::string> names = {"mouth smile", "mouth neutral",   "mouth grin", "mouth laugh",
                                                   "mouth sad",   "mouth surprised", "mouth eww",  "mouth o"};
    return names;
}

const std::vector<std::string>& EyelidNames() {
    static const std::vector<std::string> names = {"eyelid closed", "eyelid half", "eyelid happy"};
    return names;
}

const AtlasLayout& CustomerAtlasLayout() {
    static const AtlasLayout layout = Pack();
    return layout;
}

}  // namespace art
