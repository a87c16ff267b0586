// Serial: a number that no other object of the process ever had, for telling
// "the same object, unchanged" from "another object at the same address". A copy
// or an assignment takes a fresh number: its owner's content is new. Main thread
// or not, the numbers never repeat.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

class Serial {
public:
    Serial() : value_(Next()) {}
    Serial(const Serial&) : value_(Next()) {}
    Serial& operator=(const Serial&) {
        value_ = Next();
        return *this;
    }

    std::uint64_t Value() const { return value_; }

private:
    static std::uint64_t Next() {
        static std::atomic<std::uint64_t> last{0};
        return ++last;
    }

    std::uint64_t value_;
};

}  // namespace engine
