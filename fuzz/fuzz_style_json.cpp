// Fuzzes the style JSON that `salon-style pack` reads: any text is read or
// refused with JsonError; what it reads prints to JSON that reads back to the
// same printout, and writes a main file that the style reader takes back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "app/salon_style/StyleJson.h"
#include "game/persistence/StyleStream.h"

using game::persistence::StyleStream;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    salonstyle::StyleDocument document;
    try {
        document = salonstyle::FromJson(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const salonstyle::JsonError&) {
        return 0;
    }
    const std::string printed = salonstyle::ToJson(document);
    if (salonstyle::ToJson(salonstyle::FromJson(printed)) != printed) std::abort();
    auto main = std::visit([](const auto& style) { return StyleStream::Write(style); }, document.style);
    auto again = std::visit([](const auto& style) { return StyleStream::Write(style); }, StyleStream::Read(main));
    if (again != main) std::abort();
    return 0;
}
