/*
 * Stores and looks up attachments in one ordered map, where a later write to a key replaces the
 * earlier one.
 */
#include "platform/skeleton/Skin.h"

namespace platform::skeleton {

void Skin::SetAttachment(int slotIndex, std::string name, AttachmentRef attachment) {
    if (!attachment) return;
    entries_.insert_or_assign(Key{slotIndex, std::move(name)}, std::move(attachment));
}

AttachmentRef Skin::GetAttachment(int slotIndex, std::string_view name) const {
    // The string_view key works through KeyLess's transparent comparison, so no std::string is
    // built per lookup.
    auto it = entries_.find(std::pair<int, std::string_view>{slotIndex, name});
    return it == entries_.end() ? nullptr : it->second;
}

std::vector<SkinEntry> Skin::Entries() const {
    std::vector<SkinEntry> out;
    out.reserve(entries_.size());
    for (const auto& [key, attachment] : entries_) out.push_back({key.first, key.second, attachment});
    return out;
}

void Skin::AddSkin(const Skin& other) {
    // Merging a skin into itself would change nothing.
    if (&other == this) return;
    for (const auto& [key, attachment] : other.entries_) entries_.insert_or_assign(key, attachment);
}

}  // namespace platform::skeleton
