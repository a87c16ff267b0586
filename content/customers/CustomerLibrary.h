// CustomerLibrary: the nine customers' authored bodies. Reads the description
// once when made; loads a customer's skeleton data (with its atlas texture) the
// first time it is asked for and keeps it, because reading a skeleton file
// takes milliseconds and every seating would pay them again. The skeleton data
// is shared: skins appended to it (CharacterScript's extra skins) stay there.
// Missing or damaged files give a log line and null, never a half-made customer.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/customers/CustomerProfile.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "platform/skeleton/SkeletonData.h"

namespace content {

class CustomerLibrary {
public:
    static constexpr int kCustomers = 9;
    static constexpr std::string_view kDescriptionPath = "customers/customers";

    // `resources` must outlive the library.
    explicit CustomerLibrary(const engine::Resources& resources);

    // Customers 1 to 9 as described; null for a number the description lacks.
    const CustomerProfile* Profile(int number) const;
    const std::vector<CustomerProfile>& Profiles() const { return profiles_; }

    // The customer's skeleton data, its attachments on the customer's atlas.
    platform::skeleton::SkeletonDataRef Skeleton(int number);
    // A texture the skeletons name ("customer_3"), decoded once.
    engine::TextureRef Texture(std::string_view name);

    // Resource path of a voice clip: "customers/voices/female/voice_24.wav".
    static std::string VoiceClipPath(bool femaleVoice, int index);

private:
    void ReadDescription();

    const engine::Resources& resources_;
    std::vector<CustomerProfile> profiles_;
    std::map<int, platform::skeleton::SkeletonDataRef> skeletons_;
    std::map<std::string, engine::TextureRef, std::less<>> textures_;
};

}  // namespace content
