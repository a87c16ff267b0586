// SharedFileCache: one decoded object per asset file while anything holds it,
// for pictures and sounds asked for in many places. Main thread only. A loaded
// object is shared, so it must never be changed; a file rewritten while its
// object is held still gives the old object.
#pragma once

#include <filesystem>
#include <map>
#include <memory>

namespace engine {

template <class T>
class SharedFileCache {
public:
    // The object decoded from `file`, if something still holds it.
    std::shared_ptr<T> Find(const std::filesystem::path& file) const {
        const auto it = loaded_.find(file);
        return it == loaded_.end() ? nullptr : it->second.lock();
    }
    // Remembers what `file` decoded to (nothing for none); forgets the objects let go.
    void Keep(const std::filesystem::path& file, const std::shared_ptr<T>& object) {
        std::erase_if(loaded_, [](const auto& entry) { return entry.second.expired(); });
        if (object) loaded_[file] = object;
    }

private:
    std::map<std::filesystem::path, std::weak_ptr<T>> loaded_;
};

}  // namespace engine
