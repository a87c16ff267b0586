/*
 * Finds or creates the scene's settings, clamps the requested level (0 becomes 1, 5 becomes 2) and
 * reads the machine's physical memory.
 */
#include "engine/QualitySettings.h"

#include <unistd.h>

#include <algorithm>

#include "engine/Scene.h"

namespace engine {

QualitySettings& QualitySettings::Of(Scene& scene) {
    if (auto* found = scene.GetSystem<QualitySettings>()) return *found;
    return scene.AddSystem<QualitySettings>();
}

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
    level_ = std::clamp(level, kLowest, kHighest);
    expensiveApplied_ = applyExpensiveChanges;
}

int QualitySettings::MachineMemoryMB() {
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 on failure, which is reported as 0 MB.
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

}  // namespace engine
