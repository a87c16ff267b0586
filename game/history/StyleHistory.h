// StyleHistory: the steps of one customer's makeover, oldest first, each the
// customer as that step left it with the game time it ended at. The first entry
// is the customer as the history began. A cursor marks the current entry: undo
// moves it back, redo forward, and a new step drops the entries ahead of it.
// Rules a caller must know:
// - Commit only adds a step that changed the customer; Amend replaces the
//   current entry (a stroke's result that went on settling, a style reloaded).
// - At most kMaxSteps steps are kept; beyond that the oldest go.
#pragma once

#include <cstddef>
#include <vector>

#include "game/history/CustomerSnapshot.h"

namespace game {

class StyleHistory {
public:
    static constexpr std::size_t kMaxSteps = 200;

    struct Entry {
        CustomerSnapshot snapshot;
        double time = 0;
    };

    StyleHistory(CustomerSnapshot start, double time);

    const CustomerSnapshot& Current() const { return entries_[cursor_].snapshot; }
    // True when `after` differs from the current entry and became the new one.
    bool Commit(CustomerSnapshot after, double time);
    void Amend(CustomerSnapshot now);
    // The entry moved to, or nullptr when there is none that way.
    const CustomerSnapshot* Undo();
    const CustomerSnapshot* Redo();
    std::size_t UndoDepth() const { return cursor_; }
    std::size_t RedoDepth() const { return entries_.size() - 1 - cursor_; }
    // The makeover up to the current entry, oldest first.
    std::vector<const Entry*> UpToCurrent() const;
    // Bytes of every entry, each shared strand record counted once.
    std::size_t Bytes() const;

private:
    std::vector<Entry> entries_;
    std::size_t cursor_ = 0;
};

}  // namespace game
