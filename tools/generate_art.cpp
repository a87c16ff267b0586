// generate_art OUT_DIR [CATALOGUE]: paints the game's generated textures and writes them as
// PNG files: the hair atlas, the stubble and transparent textures (hair/), one
// atlas of body parts per customer with the table of its regions (customers/),
// the UI sprites (ui/), the icons of the promoted apps (crosspromo/), the game's
// own icon at its launcher sizes (icons/), the photo booth's backdrops
// (backdrops/), the salon backdrop (salon/) and, given the accessory catalogue's
// table, one sprite per item (accessories/). Deterministic: the same program
// writes the same bytes, so builds are reproducible.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "engine/Files.h"
#include "engine/render/ImageCodec.h"
#include "tools/art/AccessoryPainter.h"
#include "tools/art/AppIconPainter.h"
#include "tools/art/BackdropPainter.h"
#include "tools/art/CustomerAtlas.h"
#include "tools/art/HairArt.h"
#include "tools/art/PromoIconPainter.h"
#include "tools/art/SalonPainter.h"
#include "tools/art/UiPainter.h"

namespace {

// The regions every customer atlas shares: name -> rect and pivot, in the
// skeleton format's terms.
std::string RegionTable() {
    const art::AtlasLayout& layout = art::CustomerAtlasLayout();
    nlohmann::ordered_json table{
        {"width", layout.width}, {"height", layout.height}, {"pixelsPerUnit", art::Body::kPixelsPerUnit}};
    for (const art::AtlasRegion& r : layout.regions)
        table["regions"][r.name] = {{"rect", {r.x, r.y, r.width, r.height}}, {"pivot", {r.pivotX, r.pivotY}}};
    return table.dump(1) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: generate_art OUT_DIR [CATALOGUE]\n");
        return 1;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::path hair = out / "hair", customers = out / "customers";
    bool ok = engine::ImageCodec::Save(art::PaintHairAtlas(), hair / "hairAtlas.png") &&
              engine::ImageCodec::Save(art::PaintStubble(), hair / "stubbleTexture.png") &&
              engine::ImageCodec::Save(engine::Texture("transparentTexture", 4, 4), hair / "transparentTexture.png");
    // The customers, the UI sprites and the backdrop paint independently: a few at a time.
    std::vector<std::function<bool()>> jobs;
    for (const art::CustomerLook& look : art::CustomerLooks())
        jobs.push_back([&look, customers] {
            return engine::ImageCodec::Save(art::PaintCustomerAtlas(look),
                                            customers / ("customer_" + std::to_string(look.number) + ".png"));
        });
    for (const std::string& name : art::UiSpriteNames())
        jobs.push_back([name, ui = out / "ui"] {
            return engine::ImageCodec::Save(art::PaintUiSprite(name), ui / (name + ".png"));
        });
    for (const std::string& name : art::PromoIconNames())
        jobs.push_back([name, promo = out / "crosspromo"] {
            return engine::ImageCodec::Save(art::PaintPromoIcon(name), promo / (name + ".png"));
        });
    for (int size : art::kAppIconSizes)
        jobs.push_back([size, icons = out / "icons"] {
            return engine::ImageCodec::Save(art::PaintAppIcon(size),
                                            icons / ("pellory-hair-salon_" + std::to_string(size) + ".png"));
        });
    for (const std::string& name : art::BackdropNames())
        jobs.push_back([name, backdrops = out / "backdrops"] {
            return engine::ImageCodec::Save(art::PaintBackdrop(name), backdrops / (name + ".png"));
        });
    std::vector<art::AccessoryLook> looks;
    if (argc == 3) {
        auto catalogue = engine::Files::ReadText(argv[2], 1 << 20);
        if (!catalogue) {
            std::fprintf(stderr, "generate_art: cannot read the catalogue %s\n", argv[2]);
            return 2;
        }
        looks = art::AccessoryLooks(*catalogue);
    }
    for (const art::AccessoryLook& look : looks)
        jobs.push_back([&look, items = out / "accessories"] {
            return engine::ImageCodec::Save(art::PaintAccessory(look), items / (look.id + ".png"));
        });
    jobs.push_back([salon = out / "salon"] {
        return engine::ImageCodec::Save(art::PaintSalonBackdrop(), salon / "salonBackdrop.png");
    });
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> saved = true;
    std::vector<std::thread> painters;
    for (int i = 0; i < 4; ++i)
        painters.emplace_back([&] {
            for (std::size_t k; (k = next++) < jobs.size();)
                if (!jobs[k]()) saved = false;
        });
    for (auto& p : painters) p.join();
    ok = ok && saved;
    ok = ok && engine::Files::WriteAtomically(customers / "customer_regions.json", RegionTable());
    return ok ? 0 : 2;
}
