// author_customers ASSETS_DIR: writes the nine customers' skeleton files
// (customers/customer_N.json) and their description (customers/customers.json)
// from the customer looks the art is painted from. Run it after changing a look
// or the atlas layout and commit what it writes; the build does not run it.
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "tools/art/CustomerRig.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: author_customers ASSETS_DIR\n");
        return 1;
    }
    std::filesystem::path folder = std::filesystem::path(argv[1]) / "customers";
    bool ok = true;
    nlohmann::ordered_json description{{"customers", nlohmann::ordered_json::array()}};
    for (const art::CustomerLook& look : art::CustomerLooks()) {
        ok = ok && engine::Files::WriteAtomically(folder / ("customer_" + std::to_string(look.number) + ".json"),
                                                  art::CustomerSkeleton(look).dump(1) + "\n");
        description["customers"].push_back(art::CustomerDescription(look));
    }
    ok = ok && engine::Files::WriteAtomically(folder / "customers.json", description.dump(2) + "\n");
    return ok ? 0 : 2;
}
