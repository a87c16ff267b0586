-- The analytics events table the uploader's JSON lines are inserted into:
--   INSERT INTO events FORMAT JSONEachRow
-- A batch that is sent again after a lost answer inserts its rows twice; the
-- ReplacingMergeTree keyed by event_id keeps one row per event, so counting
-- with FINAL (or after the parts have merged) sees each event exactly once.
CREATE TABLE IF NOT EXISTS events
(
    batch_id String,
    event_id String,
    install_id String,
    user_id String,
    time_ms UInt64,
    name String,
    int_keys Array(String),
    int_values Array(Int64),
    float_keys Array(String),
    float_values Array(Float64),
    string_keys Array(String),
    string_values Array(String),
    property_keys Array(String),
    property_values Array(String)
)
ENGINE = ReplacingMergeTree()
-- Partitioned by the event's own time, which a retry does not change, so both
-- copies of an event land in the same partition and are merged.
PARTITION BY toYYYYMM(toDateTime(intDiv(time_ms, 1000)))
ORDER BY event_id
