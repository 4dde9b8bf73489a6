#pragma once

#include <string_view>

namespace engine {

// Fills plain records from one JSON object, by exact, case-sensitive member name.
//
// - An absent member, or one of the wrong JSON type, leaves the field at its initial value.
// - Extra members are ignored. A member named twice counts once, with its last value (even
//   when that one is of the wrong kind and the first was not).
// - Supported field types: std::string, int, int64_t, double, float, bool, a nested record
//   (a type with Fields()), std::vector<T> and std::optional<std::vector<T>> of any of those.
//   An optional list stays empty (nullopt) when its member is absent: "no list" differs from [].
// - An integer field takes 3.0 as 3 but counts 3.7, "3" or a value beyond its range as absent.
// - A list element of the wrong kind (a null among records, a string among integers) is skipped.
//   JsonReaderImpl.h has the full rules.
// - A text that does not parse, or is not an object, gives the record's initial values and a
//   warning in the log. No exception ever leaves the reader.
class JsonReader {
public:
    template <class Record>
    static Record Read(std::string_view text);
    // As Read, into `record`; false when the text is not a JSON object.
    template <class Record>
    static bool TryRead(std::string_view text, Record& record);
};

} // namespace engine

#include "engine/json/JsonReaderImpl.h"
