// Fuzzes the reading of the preferences file: any text is read or refused with a
// warning, never a crash; what it reads is written as a text that reads back to
// the same values and writes to the same text (so no infinite float or wrapped
// int ever gets in).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"
#include "engine/Preferences.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every damaged input warns; the fuzzer's own output is what matters.
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Preferences read;
    read.FromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");
    std::string text = read.ToText();
    engine::Preferences again;
    again.FromText(text, "written text");
    if (again.ToText() != text) std::abort();
    return 0;
}
