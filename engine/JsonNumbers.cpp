/*
 * Sorts a parsed JSON value into fitting, damaged or out of range before a caller narrows it to
 * int or float.
 */
#include "engine/JsonNumbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::JsonNumbers {

Fit IntFits(const nlohmann::json& value) {
    if (value.is_number_float()) {
        double v = value.get<double>();
        // 3000000000.0 has no fraction and exceeds the int maximum, so it is out of range; 2.5 is
        // damaged, and so is 5.0, because it was stored as a float.
        bool huge = !std::isfinite(v) || (std::trunc(v) == v && std::fabs(v) > double(std::numeric_limits<int>::max()));
        return huge ? Fit::OutOfRange : Fit::Damaged;
    }
    if (!value.is_number_integer()) return Fit::Damaged;
    // Unsigned values go first: one above the int64 maximum would turn negative if read as int64.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max()) ? Fit::Fits
                                                                                            : Fit::OutOfRange;
    auto v = value.get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? Fit::Fits : Fit::OutOfRange;
}

Fit FloatFits(const nlohmann::json& value) {
    if (!value.is_number()) return Fit::Damaged;
    double v = value.get<double>();
    // Compared as a double, before narrowing could produce infinity: 1e39 is out of range.
    return std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max()) ? Fit::Fits : Fit::OutOfRange;
}

}  // namespace engine::JsonNumbers
