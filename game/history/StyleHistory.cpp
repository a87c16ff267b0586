/*
 * Keeps the snapshots in one vector with a cursor that is always a valid index, since the
 * constructor adds the first entry and nothing removes the last one.
 */
#include "game/history/StyleHistory.h"

#include <unordered_set>
#include <utility>

namespace game {

StyleHistory::StyleHistory(CustomerSnapshot start, double time) { entries_.push_back({std::move(start), time}); }

// With indexes 0 to 4 and the cursor at 2, a new step replaces 3 and 4 as index 3. Pointers handed
// out earlier may dangle afterwards.
bool StyleHistory::Commit(CustomerSnapshot after, double time) {
    if (after == Current()) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(cursor_) + 1, entries_.end());
    entries_.push_back({std::move(after), time});
    if (entries_.size() > kMaxSteps + 1) entries_.erase(entries_.begin());
    cursor_ = entries_.size() - 1;
    return true;
}

void StyleHistory::Amend(CustomerSnapshot now) { entries_[cursor_].snapshot = std::move(now); }

const CustomerSnapshot* StyleHistory::Undo() {
    if (cursor_ == 0) return nullptr;
    return &entries_[--cursor_].snapshot;
}

const CustomerSnapshot* StyleHistory::Redo() {
    if (cursor_ + 1 >= entries_.size()) return nullptr;
    return &entries_[++cursor_].snapshot;
}

std::vector<const StyleHistory::Entry*> StyleHistory::UpToCurrent() const {
    std::vector<const Entry*> steps;
    for (std::size_t i = 0; i <= cursor_; ++i) steps.push_back(&entries_[i]);
    return steps;
}

std::size_t StyleHistory::Bytes() const {
    std::unordered_set<const void*> counted;
    std::size_t bytes = sizeof(StyleHistory) + entries_.capacity() * sizeof(Entry);
    // The capacity above already counts each entry's inline snapshot, so its own size is taken off
    // again.
    for (const Entry& entry : entries_) bytes += entry.snapshot.Bytes(counted) - sizeof(CustomerSnapshot);
    return bytes;
}

}  // namespace game
