/*
 * Checks which JSON values the int codec accepts, and that the output still reads 0 after a
 * refusal.
 */
#include <gtest/gtest.h>

#include "engine/core/FieldCodec.h"

using namespace engine;

TEST(FieldCodecTest, IntegersRefuseFractionsAndOutOfRangeValues) {
    struct Case {
        const char* json;
        bool accepted;
        int value;
    };
    // 3.0 is refused although it is whole, because JSON parses it as floating point. 2147483648 is
    // one above the largest 32-bit int.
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
