#pragma once

// The templates behind JsonReader (included at the end of JsonReader.h).
//
// How a member of the wrong kind reads, beyond "keeps the initial value":
// - Integer fields take JSON integers in their range, and JSON numbers with no fraction (3.0, 1e2)
//   in range: some writers print every number as a float. 3.7, a number out of the field's range,
//   a string such as "3" and a boolean are of the wrong kind.
// - Floating fields take any JSON number, integers included; one out of a float's range is of the
//   wrong kind.
// - bool takes only true and false; std::string only a JSON string. null is of the wrong kind for
//   every field, so an optional list given null stays nullopt.
// - In a list, an element of the wrong kind is skipped and the others are kept in order: a null or
//   a string among records is not a record with empty fields, and a row made of initial values
//   would show as a blank entry.
// - A body with bytes that are not UTF-8 does not parse (JSON text is UTF-8), so it reads as a
//   broken body.

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
namespace jsondetail {

using Json = nlohmann::json;

// Parses `text` into `object` when it is one JSON object; otherwise logs one warning.
bool ParseObject(std::string_view text, Json& object);

template <class T>
concept JsonRecord = requires { T::Fields(); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
bool ReadValue(const Json& value, T& out);

template <class T>
bool ReadInteger(const Json& value, T& out) {
    // Unsigned first: the library also hands out its signed view for an unsigned value, which
    // would read 2^63 as a negative number.
    if (const auto* u = value.get_ptr<const Json::number_unsigned_t*>()) {
        if (!std::in_range<T>(*u)) return false;
        out = static_cast<T>(*u);
        return true;
    }
    if (const auto* i = value.get_ptr<const Json::number_integer_t*>()) {
        if (!std::in_range<T>(*i)) return false;
        out = static_cast<T>(*i);
        return true;
    }
    if (const auto* d = value.get_ptr<const Json::number_float_t*>()) {
        // Both bounds are powers of two, so they are exact as doubles.
        const double lowest = static_cast<double>(std::numeric_limits<T>::min());
        const double pastMax = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (std::trunc(*d) != *d || *d < lowest || *d >= pastMax) return false;
        out = static_cast<T>(*d);
        return true;
    }
    return false;
}

template <class T>
bool ReadFloating(const Json& value, T& out) {
    if (!value.is_number()) return false;
    // The parser refuses numbers beyond a double, so only a narrower type can overflow here.
    const double d = value.get<double>();
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(d);
    return true;
}

template <class T>
bool ReadList(const Json& value, std::vector<T>& out) {
    if (!value.is_array()) return false;
    std::vector<T> list;
    list.reserve(value.size());
    for (const Json& item : value) {
        T element{};
        if (ReadValue(item, element)) list.push_back(std::move(element));
    }
    out = std::move(list);
    return true;
}

template <class Record>
void ReadFields(const Json& object, Record& record) {
    std::apply(
        [&](const auto&... field) {
            auto readMember = [&](const auto& f) {
                const auto found = object.find(f.name);
                if (found != object.end()) ReadValue(*found, record.*(f.member));
            };
            (readMember(field), ...);
        },
        Record::Fields());
}

// Reads `value` into `out` when it is of the field's kind; otherwise leaves `out` alone.
template <class T>
bool ReadValue(const Json& value, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        const auto* s = value.get_ptr<const Json::string_t*>();
        if (s) out = *s;
        return s != nullptr;
    } else if constexpr (std::is_same_v<T, bool>) {
        const auto* b = value.get_ptr<const Json::boolean_t*>();
        if (b) out = *b;
        return b != nullptr;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(value, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ReadFloating(value, out);
    } else if constexpr (IsVector<T>::value) {
        return ReadList(value, out);
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type inner{};
        if (!ReadValue(value, inner)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (JsonRecord<T>) {
        if (!value.is_object()) return false;
        ReadFields(value, out);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "Tipo de campo que el lector JSON no sabe leer");
    }
}

} // namespace jsondetail

template <class Record>
Record JsonReader::Read(std::string_view text) {
    Record record{};
    TryRead(text, record);
    return record;
}

template <class Record>
bool JsonReader::TryRead(std::string_view text, Record& record) {
    static_assert(jsondetail::JsonRecord<Record>, "Un registro JSON declara static Fields()");
    jsondetail::Json object;
    if (!jsondetail::ParseObject(text, object)) return false;
    jsondetail::ReadFields(object, record);
    return true;
}

} // namespace engine
