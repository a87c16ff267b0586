// Fuzzes the headless script parser: any text gives commands or an error with
// the number of a line the text has, never a crash; every command it accepts can
// run (waits finite and at most a day, points finite, screenshots inside their
// folder).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/HeadlessScript.h"
#include "engine/Resources.h"

namespace {

bool Runnable(const engine::ScriptCommand& c, int lines) {
    using Kind = engine::ScriptCommand::Kind;
    auto finite = [](const engine::ScriptTarget& t) { return std::isfinite(t.point.x) && std::isfinite(t.point.y); };
    if (c.line < 1 || c.line > lines) return false;
    if (!std::isfinite(c.seconds) || c.seconds < 0 || c.seconds > engine::HeadlessScript::kMaxSeconds) return false;
    if (!finite(c.target) || !finite(c.to)) return false;
    if (c.kind == Kind::Screenshot) return engine::Resources::IsSafeRelativePath(c.file) && c.file.ends_with(".png");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    engine::ScriptError error;
    auto script = engine::HeadlessScript::Parse(text, error);
    if (!script) {
        if (error.line < 1 || error.line > lines || error.message.empty()) std::abort();
        return 0;
    }
    for (const auto& c : script->commands)
        if (!Runnable(c, lines)) std::abort();
    return 0;
}
