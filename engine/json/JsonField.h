#pragma once

#include <string_view>

namespace engine {

// Binds one JSON member name to one field of a record. A record lists its fields in a static
// Fields() that returns a std::tuple of JsonField; a derived record concatenates its base's
// tuple with its own (std::tuple_cat), so both read from the same flat object:
//
//   struct RespuestaSesion : RespuestaApi {
//       std::string token;
//       static auto Fields() {
//           return std::tuple_cat(RespuestaApi::Fields(),
//                                 std::make_tuple(JsonField("token", &RespuestaSesion::token)));
//       }
//   };
template <class Record, class Value>
struct JsonField {
    constexpr JsonField(std::string_view n, Value Record::*m) : name(n), member(m) {}
    std::string_view name;
    Value Record::*member;
};

} // namespace engine
