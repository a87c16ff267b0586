// QualitySettings: the graphics quality level the game runs at (1 for small
// devices, 2 for full resolution) and the device's memory it is chosen from.
// The scene's one instance is made on first use; the level is a setting for the
// renderer and the effects to read, chosen once by the loader. Level 1 drops
// what costs a weak machine the most for the least a child would miss: half the
// particles that emitters pour out over time (those emitted at once stay whole:
// foam and cream are the game's own state), and no cars passing behind the
// window, which keep the whole salon drawing while they drive.
#pragma once

#include "engine/SceneSystem.h"

namespace engine {

class QualitySettings : public SceneSystem {
public:
    static constexpr int kLowest = 1;
    static constexpr int kHighest = 2;

    static QualitySettings& Of(Scene& scene);

    // The machine's memory in MB; tests set it to try other devices.
    int systemMemoryMB = MachineMemoryMB();

    int GetQualityLevel() const { return level_; }
    // Kept within the known levels. `applyExpensiveChanges` is the caller's
    // consent to changes that cost a frame (textures, render targets).
    void SetQualityLevel(int level, bool applyExpensiveChanges);
    bool ExpensiveChangesApplied() const { return expensiveApplied_; }

    // The share of an emitter's rate over time that is emitted.
    float EmissionShare() const { return level_ <= kLowest ? 0.5f : 1.0f; }
    // Whether cars pass behind the salon's window.
    bool AmbientTraffic() const { return level_ > kLowest; }

    static int MachineMemoryMB();

private:
    int level_ = kHighest;
    bool expensiveApplied_ = false;
};

}  // namespace engine
