/*
 * Reads JSON text into small records and checks which of their fields changed. A record lists its
 * members in a static Fields() tuple that pairs a JSON name with a pointer to member. Read returns
 * a new record that starts from its initial values, while TryRead fills one the caller passes and
 * tells whether the body was a JSON object. The tests go from names and kinds to number ranges,
 * repeated names and lists, and end with bodies that cannot be read, where LogCapture shows what
 * was logged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/json/JsonField.h"
#include "engine/json/JsonReader.h"

using engine::JsonField;
using engine::JsonReader;
using engine::LogCapture;
using engine::LogLevel;

namespace {

struct Answer {
    std::string status;
    std::string message;
    // Filled from the JSON member `intentos`: the name given to JsonField decides, not the C++
    // name.
    int attempts = 0;

    static auto Fields() {
        return std::make_tuple(JsonField("status", &Answer::status), JsonField("message", &Answer::message),
                               JsonField("intentos", &Answer::attempts));
    }
};

struct Item {
    int Id = 0;
    std::string Nombre;

    static auto Fields() { return std::make_tuple(JsonField("Id", &Item::Id), JsonField("Nombre", &Item::Nombre)); }
};

// Derived answers read their base's members and their own from one flat object.
struct ItemsAnswer : Answer {
    // Stays nullopt unless the body holds an array under this name, so a missing list differs from
    // an empty one.
    std::optional<std::vector<Item>> items;
    std::optional<std::vector<int>> ids;
    int total = 0;

    // This Fields() hides the base's, so the base's tuple has to be joined in; without it
    // `status`, `message` and `intentos` would be ignored for this record.
    static auto Fields() {
        return std::tuple_cat(Answer::Fields(),
                              std::make_tuple(JsonField("items", &ItemsAnswer::items), JsonField("ids", &ItemsAnswer::ids),
                                              JsonField("total", &ItemsAnswer::total)));
    }
};

// One field of every kind, each with an initial value that a wrong member must leave alone.
struct Kinds {
    std::string text = "inicial";
    int number = 7;
    int64_t wide = 7;
    // 0.5 and 0.25 are exact in binary, so the tests can compare them with EXPECT_EQ.
    double real = 0.5;
    float single = 0.25f;
    bool flag = true;
    Item nested{1, "uno"};
    std::vector<int> list{9};

    static auto Fields() {
        return std::make_tuple(JsonField("text", &Kinds::text), JsonField("number", &Kinds::number),
                               JsonField("wide", &Kinds::wide), JsonField("real", &Kinds::real),
                               JsonField("single", &Kinds::single), JsonField("flag", &Kinds::flag),
                               JsonField("nested", &Kinds::nested), JsonField("list", &Kinds::list));
    }
};

TEST(JsonReaderTest, DerivedRecordReadsByExactNameFromOneFlatObject) {
    const auto r = JsonReader::Read<ItemsAnswer>(R"({
        "status": "OK", "message": "Listo", "intentos": 2, "total": 3, "extra": {"x": [1, 2]},
        "Status": "ERROR",
        "items": [{"Id": 4, "Nombre": "Mohán", "Historia": "..."}, {"id": 5, "nombre": "Tunjo"}]
    })");
    // `Status` follows `status` in the body, so a reader that ignored case would end with ERROR
    // here.
    EXPECT_EQ(r.status, "OK");
    EXPECT_EQ(r.message, "Listo");
    EXPECT_EQ(r.attempts, 2);
    EXPECT_EQ(r.total, 3);
    ASSERT_TRUE(r.items.has_value());
    ASSERT_EQ(r.items->size(), 2u);
    EXPECT_EQ((*r.items)[0].Id, 4);
    EXPECT_EQ((*r.items)[0].Nombre, "Mohán");
    // `id` and `nombre` are other members than `Id` and `Nombre`.
    EXPECT_EQ((*r.items)[1].Id, 0);
    EXPECT_EQ((*r.items)[1].Nombre, "");
    EXPECT_FALSE(r.ids.has_value());
}

TEST(JsonReaderTest, AbsentMembersKeepInitialValues) {
    LogCapture log;
    const auto r = JsonReader::Read<Kinds>("{}");
    EXPECT_EQ(r.text, "inicial");
    EXPECT_EQ(r.number, 7);
    EXPECT_EQ(r.nested.Nombre, "uno");
    EXPECT_EQ(r.list, std::vector<int>{9});
    // An absent member is normal and leaves no trace in the log.
    EXPECT_TRUE(log.Entries().empty());
}

TEST(JsonReaderTest, MembersOfTheWrongKindKeepInitialValues) {
    // The values are not converted: "3" does not become 3, 1 does not become true, and 1.5 is
    // refused by an integer field although it is a number. A null counts as a wrong kind too.
    const char* bodies[] = {
        R"({"text": 5, "number": "3", "wide": 1.5, "real": "0.7", "single": true, "flag": 1,
            "nested": "Mohán", "list": {"0": 1}})",
        R"({"text": null, "number": null, "wide": null, "real": null, "single": null, "flag": null,
            "nested": null, "list": null})",
        R"({"text": ["a"], "number": true, "wide": {}, "real": [], "single": {}, "flag": "true",
            "nested": [], "list": "1,2"})",
    };
    for (const char* body : bodies) {
        const auto r = JsonReader::Read<Kinds>(body);
        EXPECT_EQ(r.text, "inicial") << body;
        EXPECT_EQ(r.number, 7) << body;
        EXPECT_EQ(r.wide, 7) << body;
        EXPECT_EQ(r.real, 0.5) << body;
        EXPECT_EQ(r.single, 0.25f) << body;
        EXPECT_TRUE(r.flag) << body;
        EXPECT_EQ(r.nested.Id, 1) << body;
        // The nested record keeps both of its values: a wrong member does not reset it to an empty
        // Item.
        EXPECT_EQ(r.nested.Nombre, "uno") << body;
        EXPECT_EQ(r.list, std::vector<int>{9}) << body;
    }
}

TEST(JsonReaderTest, NumbersTakeOnlyWhatTheFieldHolds) {
    // The same literal is read into an int and an int64_t. Where 7 is expected, the number was
    // refused and the field kept its initial value.
    struct Case {
        const char* json;
        int number;
        int64_t wide;
    };
    // The rows sit on both sides of the limits. 2147483648 is one more than an int holds, so
    // `number` stays 7 while `wide` takes it; 9223372036854775808 is one more than an int64_t
    // holds, so both stay 7. Refused numbers are neither clamped nor wrapped, and 3.7 is not
    // rounded.
    const Case cases[] = {
        {"3", 3, 3},
        {"-12", -12, -12},
        {"3.0", 3, 3},  // a whole number written as a float
        {"1e2", 100, 100},
        {"-0.0", 0, 0},
        {"3.7", 7, 7},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", -2147483648, -2147483648},
        {"2147483648", 7, 2147483648},
        {"-2147483649", 7, -2147483649},
        {"2147483648.0", 7, 2147483648},
        {"9223372036854775807", 7, INT64_MAX},
        {"9223372036854775808", 7, 7},
        {"-9223372036854775808", 7, INT64_MIN},
        {"1e19", 7, 7},
        {"123456789012345678901234567890", 7, 7},
    };
    for (const Case& c : cases) {
        // The literal is pasted in as text, so 3.0 and 1e2 reach the reader in that spelling
        // rather than as 3 and 100.
        const std::string body = std::string(R"({"number": )") + c.json + R"(, "wide": )" + c.json + "}";
        const auto r = JsonReader::Read<Kinds>(body);
        EXPECT_EQ(r.number, c.number) << c.json;
        EXPECT_EQ(r.wide, c.wide) << c.json;
    }
}

TEST(JsonReaderTest, OtherKindsReadTheirOwnValues) {
    const auto r = JsonReader::Read<Kinds>(
        R"({"text": "Ñandú 🐉\n", "real": 2, "single": 1.5, "flag": false, "nested": {"Nombre": "dos"}})");
    EXPECT_EQ(r.text, "Ñandú 🐉\n");
    // A floating field accepts a number written without a decimal point.
    EXPECT_EQ(r.real, 2.0);
    EXPECT_EQ(r.single, 1.5f);
    EXPECT_FALSE(r.flag);
    // A nested record is filled member by member: what the object lacks keeps its value.
    EXPECT_EQ(r.nested.Id, 1);
    EXPECT_EQ(r.nested.Nombre, "dos");

    // 1e300 fits a double but not a float, so the field keeps its value instead of becoming
    // infinity.
    EXPECT_EQ(JsonReader::Read<Kinds>(R"({"single": 1e300})").single, 0.25f);
}

TEST(JsonReaderTest, AMemberNamedTwiceCountsWithItsLastValue) {
    struct Case {
        const char* body;
        const char* status;
        int attempts;
    };
    // The last value decides even when its kind is wrong. In the second body `status` ends as 5,
    // so the field stays empty rather than keeping "OK"; in the third `intentos` ends as the text
    // "3", so attempts is 0 and not 3.
    const Case cases[] = {
        {R"({"status": "OK", "status": "ERROR"})", "ERROR", 0},
        {R"({"status": "OK", "intentos": 1, "status": 5, "intentos": 2})", "", 2},
        {R"({"intentos": 3, "message": "x", "intentos": "3"})", "", 0},
    };
    for (const Case& c : cases) {
        const auto r = JsonReader::Read<Answer>(c.body);
        EXPECT_EQ(r.status, c.status) << c.body;
        EXPECT_EQ(r.attempts, c.attempts) << c.body;
    }
}

TEST(JsonReaderTest, OptionalListsTellAbsentFromEmpty) {
    struct Case {
        const char* body;
        std::optional<std::vector<int>> ids;
    };
    // Null and a text count as absent, while [] gives a list with no elements. In the mixed list
    // 3.0 is taken as 3, but 3.5 has a fraction and 5000000000 is too large for an int, which
    // leaves 1, 3, 4.
    const Case cases[] = {
        {R"({})", std::nullopt},
        {R"({"ids": null})", std::nullopt},
        {R"({"ids": "1,2"})", std::nullopt},
        {R"({"ids": []})", std::vector<int>{}},
        {R"({"ids": [3, 1, 2]})", std::vector<int>{3, 1, 2}},
        // Elements of the wrong kind are skipped; the rest keep their order.
        {R"({"ids": [1, "2", 3.0, 3.5, null, true, [4], 5000000000, 4]})", std::vector<int>{1, 3, 4}},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonReader::Read<ItemsAnswer>(c.body).ids, c.ids) << c.body;
}

TEST(JsonReaderTest, ListsOfRecordsSkipElementsThatAreNotObjects) {
    const auto r = JsonReader::Read<ItemsAnswer>(R"({"items": [{"Id": 1}, null, "Tunjo", 3, [], {}, {"Id": 2}]})");
    ASSERT_TRUE(r.items.has_value());
    // Three of the seven elements are objects. The empty array is skipped, the empty object is
    // not.
    ASSERT_EQ(r.items->size(), 3u);
    EXPECT_EQ((*r.items)[0].Id, 1);
    EXPECT_EQ((*r.items)[1].Id, 0);  // an empty object is a record of initial values
    EXPECT_EQ((*r.items)[2].Id, 2);

    // A plain list read from an array replaces its initial content.
    EXPECT_EQ(JsonReader::Read<Kinds>(R"({"list": [1, 2]})").list, (std::vector<int>{1, 2}));
    // An empty array is still an array, so it clears the initial 9.
    EXPECT_TRUE(JsonReader::Read<Kinds>(R"({"list": []})").list.empty());
}

TEST(JsonReaderTest, BodiesThatAreNotAnObjectGiveInitialValuesAndOneWarning) {
    // Blank text, valid JSON of another kind, objects cut short or followed by more text, and text
    // that is not JSON share one outcome.
    const char* bodies[] = {
        "", "   ", "[]", "[{\"status\": \"OK\"}]", "null", "\"OK\"", "42", "true", "{", "{\"status\": \"OK\"",
        "{\"status\": \"OK\"} basura", "<html>Error 502</html>", "No hay servicio",
        // JSON text is UTF-8: a Latin-1 byte makes the body unreadable.
        "{\"status\": \"\xD1\"}",
        "{\"status\": 'OK'}",
    };
    for (const char* body : bodies) {
        LogCapture log;
        // Values unlike the defaults show that a failed TryRead leaves the caller's record as it
        // was, instead of resetting it.
        Answer prefilled{"ANTES", "mensaje", 2};
        EXPECT_FALSE(JsonReader::TryRead(body, prefilled)) << body;
        EXPECT_EQ(prefilled.status, "ANTES") << body;
        EXPECT_EQ(prefilled.attempts, 2) << body;

        const Answer read = JsonReader::Read<Answer>(body);
        EXPECT_EQ(read.status, "") << body;
        EXPECT_EQ(read.attempts, 0) << body;

        ASSERT_EQ(log.Entries().size(), 2u) << body;  // one per call
        for (const auto& entry : log.Entries()) EXPECT_EQ(entry.level, LogLevel::Warning) << body;
    }
}

TEST(JsonReaderTest, WarningDoesNotRepeatTheBody) {
    LogCapture log;
    // The closing brace is missing, so reading fails after the token has gone by, and a warning
    // that quoted the body would put it in the log.
    JsonReader::Read<Answer>(R"({"status": "OK", "token": "secreto-de-sesion")");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message.find("secreto"), std::string::npos);
}

TEST(JsonReaderTest, ToleratesLeadingWhiteSpaceAndDeepNesting) {
    EXPECT_EQ(JsonReader::Read<Answer>(" \r\n\t{\"status\": \"OK\"}\n").status, "OK");

    // A hostile body nested far deeper than any record must not exhaust the stack.
    constexpr int kDepth = 100'000;
    // `status` stands after the 100,000 nested arrays, so reading it proves that the unknown
    // member was skipped to its end and not just abandoned.
    const std::string deep = "{\"extra\": " + std::string(kDepth, '[') + std::string(kDepth, ']') + ", \"status\": \"OK\"}";
    Answer r;
    EXPECT_TRUE(JsonReader::TryRead(deep, r));
    EXPECT_EQ(r.status, "OK");
}

} // namespace
