// Skin: a named set of attachments, each entry keyed by (slot index, attachment
// name). A slot names the attachment it shows; the skin set on the skeleton
// says which sprite that name stands for. Entries are enumerated in key order;
// setting an entry with an existing key replaces it, so adding skins one after
// another lets the later ones win.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/skeleton/Attachment.h"

namespace platform::skeleton {

struct SkinEntry {
    int slotIndex = 0;
    std::string name;
    AttachmentRef attachment;
};

class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // A null attachment is ignored.
    void SetAttachment(int slotIndex, std::string name, AttachmentRef attachment);
    AttachmentRef GetAttachment(int slotIndex, std::string_view name) const;

    std::vector<SkinEntry> Entries() const;
    std::size_t Size() const { return entries_.size(); }
    // Sets every entry of `other` into this skin (replacing entries with the same key).
    void AddSkin(const Skin& other);

private:
    using Key = std::pair<int, std::string>;
    struct KeyLess {
        using is_transparent = void;
        bool operator()(const Key& a, const Key& b) const { return a < b; }
        bool operator()(const Key& a, const std::pair<int, std::string_view>& b) const {
            return a.first != b.first ? a.first < b.first : std::string_view(a.second) < b.second;
        }
        bool operator()(const std::pair<int, std::string_view>& a, const Key& b) const {
            return a.first != b.first ? a.first < b.first : a.second < std::string_view(b.second);
        }
    };

    std::string name_;
    std::map<Key, AttachmentRef, KeyLess> entries_;
};

using SkinRef = std::shared_ptr<Skin>;

}  // namespace platform::skeleton
