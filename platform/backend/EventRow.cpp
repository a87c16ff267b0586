/*
 * Turns one event into a line of JSON text and later puts a batch id at the front of such a line.
 * WithBatchId edits the text without parsing it, so it depends on the compact object that
 * ToJsonLine writes.
 */
#include "platform/backend/EventRow.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace platform::backend {

std::string ToJsonLine(const EventRow& row) {
    // Each key array grows in step with its value array: level=3 and mode="easy" give int_keys
    // ["level"], int_values [3], string_keys ["mode"], string_values ["easy"]. Starting from
    // array() makes an unused column [] instead of null.
    nlohmann::json intKeys = nlohmann::json::array(), intValues = nlohmann::json::array();
    nlohmann::json floatKeys = nlohmann::json::array(), floatValues = nlohmann::json::array();
    nlohmann::json stringKeys = nlohmann::json::array(), stringValues = nlohmann::json::array();
    for (const Parameter& p : row.parameters) {
        if (auto* i = std::get_if<std::int32_t>(&p.value)) {
            intKeys.push_back(p.name);
            intValues.push_back(*i);
        } else if (auto* f = std::get_if<double>(&p.value)) {
            floatKeys.push_back(p.name);
            floatValues.push_back(std::isfinite(*f) ? *f : 0.0);
        } else {
            stringKeys.push_back(p.name);
            stringValues.push_back(std::get<std::string>(p.value));
        }
    }
    nlohmann::json propertyKeys = nlohmann::json::array(), propertyValues = nlohmann::json::array();
    for (const auto& [key, value] : row.userProperties) {
        propertyKeys.push_back(key);
        propertyValues.push_back(value);
    }
    // ordered_json keeps the columns as listed here; plain json would sort them by key.
    nlohmann::ordered_json object = {
        {"event_id", row.eventId},
        {"install_id", row.installId},
        {"user_id", row.userId},
        {"time_ms", row.timeMs},
        {"name", row.name},
        {"int_keys", intKeys},
        {"int_values", intValues},
        {"float_keys", floatKeys},
        {"float_values", floatValues},
        {"string_keys", stringKeys},
        {"string_values", stringValues},
        {"property_keys", propertyKeys},
        {"property_values", propertyValues},
    };
    // Indent -1 keeps the object on one line, and newlines inside strings are escaped.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Batch b turns {"event_id":"a"} into {"batch_id":"b","event_id":"a"}. An empty line would make
// substr throw.
std::string WithBatchId(const std::string& line, const std::string& batchId) {
    // Lines always start with "{" followed by a column, so the batch id can go first.
    return "{\"batch_id\":" + nlohmann::json(batchId).dump() + "," + line.substr(1);
}

}  // namespace platform::backend
