/*
 * Reads the customers' description when constructed, then hands out skeletons and atlas textures
 * on demand. Asking for a skeleton looks up the profile, loads its file and calls back into
 * Texture for the atlas pages it names. Both results are kept by the library, failures as null, so
 * a file is tried once. A damaged entry is logged and skipped without losing the others.
 */
#include "content/customers/CustomerLibrary.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/render/ImageCodec.h"
#include "platform/skeleton/SkeletonJson.h"

namespace content {

namespace {

using nlohmann::json;

// Reads six hex digits without a leading sign: "ff8000" gives red 1, green 128 / 255 = 0.50, blue
// 0. Anything of another length throws, which costs the entry being parsed.
engine::Color ParseTone(const std::string& hex) {
    unsigned value = 0;
    if (hex.size() != 6 || std::sscanf(hex.c_str(), "%6x", &value) != 1) throw std::invalid_argument("skinTone");
    return {float((value >> 16) & 255) / 255.0f, float((value >> 8) & 255) / 255.0f, float(value & 255) / 255.0f, 1};
}

// Every field is required: at() and get() throw on a missing key or a wrong type, and
// ReadDescription catches that for each entry.
CustomerProfile ParseProfile(const json& j) {
    CustomerProfile p;
    p.number = j.at("number").get<int>();
    p.name = j.at("name").get<std::string>();
    p.skeletonPath = j.at("skeleton").get<std::string>();
    p.atlasPath = j.at("atlas").get<std::string>();
    p.skinTone = ParseTone(j.at("skinTone").get<std::string>());
    std::string voice = j.at("voice").get<std::string>();
    if (voice != "female" && voice != "male") throw std::invalid_argument("voice is neither female nor male");
    p.femaleVoice = voice == "female";
    p.outfits = j.at("outfits").get<int>();
    p.hairColor = j.at("hairColor").get<int>();
    p.beard = j.at("beard").get<bool>();
    p.moustache = j.at("moustache").get<bool>();
    p.ponytail = j.at("ponytail").get<bool>();
    const json& scalp = j.at("scalp");
    p.scalpCentre = {scalp.at("x").get<float>(), scalp.at("y").get<float>()};
    p.scalpRadiusX = scalp.at("radiusX").get<float>();
    p.scalpRadiusY = scalp.at("radiusY").get<float>();
    p.mouthHeight = j.at("mouth").get<float>();
    const json& eye = j.at("eyeRest");
    p.eyeRest = {eye.at(0).get<float>(), eye.at(1).get<float>()};
    return p;
}

}  // namespace

CustomerLibrary::CustomerLibrary(const engine::Resources& resources) : resources_(resources) { ReadDescription(); }

void CustomerLibrary::ReadDescription() {
    auto text = resources_.LoadText(kDescriptionPath);
    if (!text) {
        engine::Log::Error("Customers: no description {}", kDescriptionPath);
        return;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, so that is
    // tested before the shape.
    json root = json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("customers") || !root["customers"].is_array()) {
        engine::Log::Error("Customers: {} is not a list of customers", kDescriptionPath);
        return;
    }
    std::size_t i = 0;
    for (const json& entry : root["customers"]) {
        try {
            CustomerProfile p = ParseProfile(entry);
            if (Profile(p.number))
                engine::Log::Warning("Customers: {} describes customer {} twice; the first is kept", kDescriptionPath,
                                     p.number);
            else
                profiles_.push_back(std::move(p));
        } catch (const std::exception& e) {
            // One bad entry costs only that customer.
            engine::Log::Error("Customers: {} entry {} is damaged ({})", kDescriptionPath, i, e.what());
        }
        // Counts damaged and repeated entries too, so the number logged is the entry's position in
        // the file, from 0.
        ++i;
    }
}

// The result points into profiles_, so adding a profile later could leave earlier pointers
// dangling.
const CustomerProfile* CustomerLibrary::Profile(int number) const {
    for (const CustomerProfile& p : profiles_)
        if (p.number == number) return &p;
    return nullptr;
}

// An unknown number is not cached, so it is logged at each request.
platform::skeleton::SkeletonDataRef CustomerLibrary::Skeleton(int number) {
    if (auto it = skeletons_.find(number); it != skeletons_.end()) return it->second;
    const CustomerProfile* profile = Profile(number);
    if (!profile) {
        engine::Log::Error("Customers: no customer {}", number);
        return nullptr;
    }
    // The reader calls this during Load, so textures_ can grow while a skeleton is being read.
    platform::skeleton::SkeletonJson reader([this](std::string_view name) { return Texture(name); });
    auto data = reader.Load(resources_, profile->skeletonPath);
    // A damaged file is not read again at every seating: the null is kept too.
    skeletons_.emplace(number, data);
    return data;
}

// Unlike LoadTexture, a missing atlas gives null rather than a magenta texture. The null is stored
// as well, so the error is logged once per name.
engine::TextureRef CustomerLibrary::Texture(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    engine::TextureRef texture;
    std::string path = "customers/" + std::string(name) + ".png";
    if (auto file = resources_.Locate(path)) {
        if (auto decoded = engine::ImageCodec::DecodeOnUse(*file, name))
            texture = std::make_shared<engine::Texture>(std::move(*decoded));
    } else {
        engine::Log::Error("Customers: no atlas {}", path);
    }
    textures_.emplace(std::string(name), texture);
    return texture;
}

// The index is padded to two digits: true and 3 give "customers/voices/female/voice_03.wav".
std::string CustomerLibrary::VoiceClipPath(bool femaleVoice, int index) {
    char name[64];
    std::snprintf(name, sizeof name, "customers/voices/%s/voice_%02d.wav", femaleVoice ? "female" : "male", index);
    return name;
}

}  // namespace content
