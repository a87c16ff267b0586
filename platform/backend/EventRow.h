// EventRow: one analytics event as it is queued and sent: a JSON object on one
// line, in the columns of events_table.sql. Parameters are split by type into
// parallel key and value arrays so a table keeps them typed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/Backend.h"

namespace platform::backend {

struct EventRow {
    std::string eventId;
    std::string installId;
    std::string userId;
    std::int64_t timeMs = 0;
    std::string name;
    std::vector<Parameter> parameters;
    std::vector<std::pair<std::string, std::string>> userProperties;
};

// The row as one JSON line without its newline. Text that is not UTF-8 is
// repaired, and a float that is not finite is sent as 0, so that no event can
// make a batch the server refuses.
std::string ToJsonLine(const EventRow& row);

// The line with the batch's id as its first column.
std::string WithBatchId(const std::string& line, const std::string& batchId);

}  // namespace platform::backend
