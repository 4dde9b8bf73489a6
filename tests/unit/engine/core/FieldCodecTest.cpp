/*
 * Tables of JSON literals check which values FieldCodec::Read accepts for int, float, double and
 * enum fields, each case parsed and read with a fresh SceneReadContext.
 */
#include <gtest/gtest.h>

#include "engine/core/FieldCodec.h"

using namespace engine;

TEST(FieldCodecTest, IntegersRefuseFractionsAndOutOfRangeValues) {
    struct Case {
        const char* json;
        bool accepted;
        // Refused cases list 0, the value out starts with, so a refusal must leave the output
        // untouched.
        int value;
    };
    // 2147483648 and -2147483649 lie one step outside a 32-bit int, and 3.0 is refused although
    // whole because it is written with a fraction.
    const Case cases[] = {
        {"42", true, 42},          {"-7", true, -7},          {"3.7", false, 0},
        {"3.0", false, 0},         {"2147483648", false, 0},  {"-2147483649", false, 0},
        {"18446744073709551615", false, 0}, {"\"5\"", false, 0}, {"true", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        SceneReadContext ctx;
        int out = 0;
        EXPECT_EQ(FieldCodec<int>::Read(nlohmann::json::parse(c.json), out, ctx), c.accepted);
        EXPECT_EQ(out, c.value);
    }
}

namespace {

enum class Kind { First, Second, Third };
enum class Free : uint8_t { A };

} // namespace

// Caps Kind at its last value, so 2 reads and 3 does not. Free gets no cap here and is held by its
// uint8_t alone: 255 reads although just A is declared, and 256 does not.
template <>
inline constexpr std::optional<long long> engine::kEnumFieldMax<Kind> = 2;

// Numbers a float cannot hold, and enum values outside their range, are wrong shapes, never
// undefined conversions.
TEST(FieldCodecTest, FloatsAndEnumsRefuseWhatTheyCannotHold) {
    struct Case {
        const char* json;
        bool asFloat;
        bool asDouble;
        bool asKind;
        bool asFree;
    };
    const Case cases[] = {
        {"1.5", true, true, false, false},       {"1e300", false, true, false, false},
        {"-1e300", false, true, false, false},   {"2", true, true, true, true},
        {"3", true, true, false, true},          {"-1", true, true, false, false},
        {"255", true, true, false, true},        {"256", true, true, false, false},
        {"18446744073709551615", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto j = nlohmann::json::parse(c.json);
        SceneReadContext ctx;
        float f = 0;
        double d = 0;
        Kind k = Kind::First;
        Free e = Free::A;
        EXPECT_EQ(FieldCodec<float>::Read(j, f, ctx), c.asFloat);
        EXPECT_EQ(FieldCodec<double>::Read(j, d, ctx), c.asDouble);
        EXPECT_EQ(FieldCodec<Kind>::Read(j, k, ctx), c.asKind);
        EXPECT_EQ(FieldCodec<Free>::Read(j, e, ctx), c.asFree);
    }
}
