/*
 * Checks the JSON helpers with a small record that has its own WriteJson and ReadJson. ToJson
 * writes the record's members, and ReadJsonOver applies text on top of an existing record. The
 * main rule is tolerance: a missing or unsuitable member keeps the field's value, while text that
 * is not a JSON object is reported as an error and changes nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace platform {
namespace {

// A record shaped like the game's stored records: defaults on construction, fields in order.
struct SampleRecord {
    std::string displayName;
    // Several defaults differ from zero, so a field that was wrongly cleared would show up in the
    // comparisons.
    int rank = 1;
    bool randomMap = true;
    std::int64_t lastLoginDate = 0;
    float scale = 1.5f;
    std::vector<int> ids;

    // The order of these calls is the order of the keys in the output, which the first test
    // compares as exact text.
    void WriteJson(Json& j) const {
        WriteMember(j, "displayName", displayName);
        WriteMember(j, "rank", rank);
        WriteMember(j, "randomMap", randomMap);
        WriteMember(j, "lastLoginDate", lastLoginDate);
        WriteMember(j, "scale", scale);
        WriteMember(j, "ids", ids);
    }
    // The result of each ReadMember is ignored, so one bad member does not stop the ones after it.
    void ReadJson(const Json& j) {
        ReadMember(j, "displayName", displayName);
        ReadMember(j, "rank", rank);
        ReadMember(j, "randomMap", randomMap);
        ReadMember(j, "lastLoginDate", lastLoginDate);
        ReadMember(j, "scale", scale);
        ReadMember(j, "ids", ids);
    }
};

TEST(Json, WritesFieldsInDeclarationOrderWithoutSpaces) {
    SampleRecord record;
    record.displayName = "Top \"1\"";
    // Too large for 32 bits, so the output is right only if the full 64-bit value is written.
    record.lastLoginDate = 638000000000000000;
    record.ids = {3, 4};
    EXPECT_EQ(ToJson(record),
              R"({"displayName":"Top \"1\"","rank":1,"randomMap":true,"lastLoginDate":638000000000000000,)"
              R"("scale":1.5,"ids":[3,4]})");
}

TEST(Json, ReadOverKeepsMissingMembersAndIgnoresUnknownOnes) {
    SampleRecord record;
    // Set to values other than the defaults, to tell a kept field from one that was reset.
    record.rank = 4;
    record.ids = {9};
    std::string error;
    ASSERT_TRUE(ReadJsonOver(R"({"displayName":"Ann","unknown":5,"randomMap":false})", record, error));
    EXPECT_EQ(record.displayName, "Ann");
    EXPECT_FALSE(record.randomMap);
    EXPECT_EQ(record.rank, 4);
    EXPECT_EQ(record.lastLoginDate, 0);
    EXPECT_EQ(record.ids, std::vector<int>{9});
}

TEST(Json, MembersOfTheWrongTypeOrRangeKeepTheFieldValue) {
    SampleRecord record;
    record.ids = {9};
    std::string error;
    // Succeeds because the text is a valid object. Nothing is converted: 1 is not taken as a bool,
    // 1.5 not as an integer, and the bad array leaves ids at {9} instead of emptying it.
    ASSERT_TRUE(ReadJsonOver(
        R"({"displayName":7,"rank":"3","randomMap":1,"lastLoginDate":1.5,"scale":"big","ids":["x"]})", record,
        error));
    SampleRecord untouched;
    untouched.ids = {9};
    EXPECT_EQ(ToJson(record), ToJson(untouched));

    int small = 5;
    // 4294967296 is 2 to the power of 32, which a plain cast to 32 bits would turn into 0. -1 is
    // refused for an unsigned target but accepted for an int.
    Json big = Json::parse(R"({"v":4294967296,"w":-1})");
    EXPECT_FALSE(ReadMember(big, "v", small));
    EXPECT_EQ(small, 5);
    unsigned u = 2;
    EXPECT_FALSE(ReadMember(big, "w", u));
    EXPECT_EQ(u, 2u);
    EXPECT_TRUE(ReadMember(big, "w", small));
    EXPECT_EQ(small, -1);
}

TEST(Json, BadTextIsReportedWithoutThrowingAndLeavesTheRecord) {
    // The array and the string are valid JSON but not objects. The last text starts with a
    // complete object, yet rank stays 3, so nothing may be applied before the whole text has been
    // accepted.
    for (const char* text : {"", "{", "{\"rank\":}", "[1,2]", "\"text\"", "{\"rank\":2} trailing"}) {
        SampleRecord record;
        record.rank = 3;
        std::string error;
        EXPECT_FALSE(ReadJsonOver(text, record, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(record.rank, 3) << text;
    }
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    Json j = Json::object();
    // The byte 0xFF never occurs in valid UTF-8. It is written as U+FFFD, the replacement
    // character, whose UTF-8 bytes are EF BF BD.
    j["name"] = std::string("ab\xff");
    EXPECT_EQ(DumpJson(j), "{\"name\":\"ab\xEF\xBF\xBD\"}");
}

TEST(Json, Utf8TextRoundTrips) {
    SampleRecord record;
    record.displayName = "\xE9\x99\x80\xE8\x9E\xBA";
    SampleRecord back;
    std::string error;
    ASSERT_TRUE(ReadJsonOver(ToJson(record), back, error));
    EXPECT_EQ(back.displayName, record.displayName);
}

}  // namespace
}  // namespace platform
