// Error: what the MS-NRBF reader and the record mapping throw for a stream they
// cannot accept. The message says what was wrong and where; callers log it.
#pragma once

#include <stdexcept>
#include <string>

namespace game::persistence::nrbf {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace game::persistence::nrbf
