#include "engine/render/ChangedArea.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

PixelRect ChangedArea(std::span<const ItemPlace> before, std::span<const ItemPlace> now) {
    // Most frames keep long runs at both ends untouched.
    std::size_t head = 0;
    while (head < before.size() && head < now.size() && before[head].mark == now[head].mark) ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail].mark == now[now.size() - 1 - tail].mark)
        ++tail;
    const auto old = before.subspan(head, before.size() - head - tail);
    const auto cur = now.subspan(head, now.size() - head - tail);

    // Each current item finds the first unclaimed old one with its mark.
    std::vector<std::pair<std::uint64_t, std::size_t>> byMark(old.size());
    for (std::size_t i = 0; i < old.size(); ++i) byMark[i] = {old[i].mark, i};
    std::ranges::sort(byMark);
    std::vector<bool> claimed(old.size(), false);
    constexpr std::size_t kNone = ~std::size_t{0};
    std::vector<std::size_t> match(cur.size(), kNone);
    for (std::size_t j = 0; j < cur.size(); ++j) {
        auto it = std::ranges::lower_bound(byMark, std::pair{cur[j].mark, std::size_t{0}});
        while (it != byMark.end() && it->first == cur[j].mark && claimed[it->second]) ++it;
        if (it == byMark.end() || it->first != cur[j].mark) continue;
        claimed[it->second] = true;
        match[j] = it->second;
    }

    // The longest run of matches in the same order in both (patience sorting):
    // runEnds[k] is the current item ending the best run of k + 1 found so far.
    std::vector<std::size_t> runEnds, previous(cur.size(), kNone);
    for (std::size_t j = 0; j < cur.size(); ++j) {
        if (match[j] == kNone) continue;
        const auto at = std::ranges::lower_bound(runEnds, match[j], {}, [&](std::size_t e) { return match[e]; });
        previous[j] = at == runEnds.begin() ? kNone : *(at - 1);
        if (at == runEnds.end())
            runEnds.push_back(j);
        else
            *at = j;
    }
    std::vector<bool> keptNow(cur.size(), false), keptBefore(old.size(), false);
    for (std::size_t j = runEnds.empty() ? kNone : runEnds.back(); j != kNone; j = previous[j]) {
        keptNow[j] = true;
        keptBefore[match[j]] = true;
    }

    PixelRect area;
    for (std::size_t j = 0; j < cur.size(); ++j)
        if (!keptNow[j]) area = Union(area, cur[j].bounds);
    for (std::size_t i = 0; i < old.size(); ++i)
        if (!keptBefore[i]) area = Union(area, old[i].bounds);
    return area;
}

}  // namespace engine
