/*
 * Checks how JSON content is parsed and read, and above all what the error says when it is bad.
 * Text goes through ParseJson, which gives a document or fills a ContentError; a ContentReader
 * over that document then copies typed values into the caller's variables. Readers for nested
 * objects and lists report into the same error, with a path that grows at each level. The first
 * problem stays and blocks later reads, so a caller may read everything and look at ok() once. Two
 * tables hold the bad inputs, and each row names the place and the words its message must contain.
 */
#include "platform/core/content_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vm::test {
namespace {

using Json = nlohmann::json;

// Every message must survive being sent as JSON (automation replies, logs in events).
void ExpectSendable(const std::string& message) {
    // dump() throws on a string that is not valid UTF-8, while building the Json value does not,
    // so it is the dump that does the checking.
    EXPECT_NO_THROW((void)Json(message).dump()) << message;
}

// ------------------------------------------------------------------ damaged text

struct DamagedText {
    const char* label;
    std::string text;
    const char* place;   // in the message
    const char* reason;  // in the message
    // Googletest prints the parameter through this. The label alone keeps invalid bytes and very
    // long texts out of the test output.
    friend void PrintTo(const DamagedText& c, std::ostream* os) { *os << c.label; }
};

class DamagedTextTest : public ::testing::TestWithParam<DamagedText> {};

// Damaged text must come back as an empty result and a filled error, never as an exception. The
// file name is added only by In(), as the parser sees nothing but the text.
TEST_P(DamagedTextTest, IsAContentErrorWithItsPlace) {
    ContentError error;
    std::optional<Json> parsed;
    ASSERT_NO_THROW(parsed = ParseJson(GetParam().text, error));
    EXPECT_FALSE(parsed);
    const std::string message = error.In("Prefabs/Broken.json");
    EXPECT_TRUE(message.starts_with("Prefabs/Broken.json: not valid JSON")) << message;
    EXPECT_NE(message.find(GetParam().place), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    ExpectSendable(message);
}

// Columns count from 1. A number too large for a double is placed at its first character, column
// 19 for 1e400, and a cut text one past its end: 19 characters give column 20. In TooDeep, column
// 129 is the first bracket over a limit of 128.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedTextTest,
    ::testing::Values(
        DamagedText{"HugeNumber", R"({"int": {"Gears": 1e400}})", "line 1, column 19", "1e400"},
        DamagedText{"HugeNegative", "{\n  \"x\": -1e400\n}", "line 2, column 8", "overflow"},
        DamagedText{"Truncated", R"({"int": {"Gears": 3)", "line 1, column 20", "end of input"},
        DamagedText{"InvalidUtf8", "{\"name\": \"Gear\xff\xfe\"}", "line 1, column 15", "UTF-8"},
        DamagedText{"Empty", "", "line 1, column 1", "end of input"},
        DamagedText{"TrailingText", "{} x", "line 1, column 4", "end of input"},
        DamagedText{"TooDeep",
                    std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'),
                    "column 129", "nest deeper"},
        DamagedText{"TooDeepObjects",
                    [] {
                        std::string s;
                        // Opens 10001 objects and closes none. The text is cut short as well, but
                        // the nesting has to be reported, not the missing end.
                        for (int i = 0; i <= 10000; ++i) s += "{\"children\": ";
                        return s;
                    }(),
                    "line 1", "nest deeper"}),
    [](const auto& info) { return std::string(info.param.label); });

// Exactly kMaxJsonDepth levels still pass, one fewer than the TooDeep row above. In the second
// text the escaped quote must not end the string, so both groups of brackets come back as part of
// the value.
TEST(ContentReaderTest, NestingWithinTheLimitAndBracketsInStringsParse) {
    ContentError error;
    const std::string deep = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_TRUE(ParseJson(deep, error)) << error.Message();
    auto j = ParseJson(R"({"notes": "[[[[ \" {{{{ "})", error);
    ASSERT_TRUE(j) << error.Message();
    EXPECT_EQ((*j)["notes"], "[[[[ \" {{{{ ");
}

// ------------------------------------------------------------------ typed reads

// Where a read puts what it reads.
struct Out {
    float f = 0;
    int n = 0;
    bool b = false;
    std::string s;
    Vec3 v{0};
};

// A row holds well-formed JSON, the read to try on it, and the place and words expected in the
// error. The place is a path of keys and list positions such as /l/1/x; an empty one means the
// document itself.
struct BadValue {
    const char* label;
    const char* json;
    std::function<void(ContentReader&, Out&)> read;
    const char* place;
    const char* expected;
    friend void PrintTo(const BadValue& c, std::ostream* os) { *os << c.label; }
};

class BadValueTest : public ::testing::TestWithParam<BadValue> {};

TEST_P(BadValueTest, NamesThePlaceAndWhatWasExpected) {
    // Parsed by the library directly, since these texts are valid JSON and only their values are
    // wrong.
    const Json j = Json::parse(GetParam().json);
    ContentError error;
    ContentReader r(j, error);
    Out out;
    ASSERT_NO_THROW(GetParam().read(r, out));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(error.path, GetParam().place) << error.Message();
    EXPECT_NE(error.what.find(GetParam().expected), std::string::npos) << error.Message();
    ExpectSendable(error.Message());
}

// The large numbers each pass one limit: 1e39 fits a double but not a float, 9223372036854775807
// fits 64 signed bits but not an int, and 18446744073709551615 fits only unsigned 64 bits and
// would turn into -1 if taken as signed. MissingRequired expects a place even though the key is
// not there.
INSTANTIATE_TEST_SUITE_P(
    Values, BadValueTest,
    ::testing::Values(
        BadValue{"StringForNumber", R"({"x": "fast"})",
                 [](ContentReader& r, Out& o) { r.Number("x", o.f); }, "/x",
                 "expected a number, got \"fast\""},
        BadValue{"OutOfRange", R"({"x": 2})",
                 [](ContentReader& r, Out& o) { r.Number("x", o.f, 0, 1); }, "/x",
                 "from 0 to 1, got 2"},
        BadValue{"BeyondAFloat", R"({"x": 1e39})",
                 [](ContentReader& r, Out& o) { r.Number("x", o.f); }, "/x", "a number from"},
        BadValue{"FractionForWhole", R"({"n": 1.5})",
                 [](ContentReader& r, Out& o) { r.Int("n", o.n); }, "/n",
                 "a whole number, got 1.5"},
        BadValue{"BeyondAnInt", R"({"n": 9223372036854775807})",
                 [](ContentReader& r, Out& o) { r.Int("n", o.n); }, "/n",
                 "from -2147483648 to 2147483647"},
        BadValue{"BeyondAnyInt", R"({"n": 18446744073709551615})",
                 [](ContentReader& r, Out& o) { r.Int("n", o.n, 0, 31); }, "/n", "from 0 to 31"},
        BadValue{"NumberForBool", R"({"b": 1})", [](ContentReader& r, Out& o) { r.Bool("b", o.b); },
                 "/b", "true or false"},
        BadValue{"NullForString", R"({"s": null})",
                 [](ContentReader& r, Out& o) { r.String("s", o.s); }, "/s", "a string, got null"},
        BadValue{"Vec3Coordinate", R"({"p": {"x": 1, "y": "up"}})",
                 [](ContentReader& r, Out& o) { r.Vec3("p", o.v); }, "/p/y", "a number"},
        BadValue{"Vec3AsList", R"({"p": [1, 2, 3]})",
                 [](ContentReader& r, Out& o) { r.Vec3("p", o.v); }, "/p", "{\"x\""},
        BadValue{"MissingRequired", R"({})",
                 [](ContentReader& r, Out& o) { r.Required().String("scene", o.s); }, "/scene",
                 "a string (the key is missing)"},
        BadValue{"Choice", R"({"wave": "sawtooth"})",
                 [](ContentReader& r, Out& o) {
                     // The message offers the names in the order of this array.
                     r.Choice("wave", o.n, std::array<const char*, 2>{"sine", "saw"});
                 },
                 "/wave", "one of \"sine\" or \"saw\""},
        BadValue{"UnknownKey", R"({"lenght": 2})",
                 [](ContentReader& r, Out&) { r.Keys({"length"}); }, "/lenght",
                 "unknown key \"lenght\"; the known keys are length"},
        BadValue{"ObjectIsAList", R"({"o": []})", [](ContentReader& r, Out&) { r.Object("o"); },
                 "/o", "an object, got []"},
        BadValue{"ListIsAnObject", R"({"l": {}})", [](ContentReader& r, Out&) { r.Array("l"); },
                 "/l", "a list"},
        BadValue{"DeepItem", R"({"l": [{"x": 1}, {"x": true}]})",
                 [](ContentReader& r, Out& o) {
                     // The list and its items are readers of their own, yet their problem must
                     // show in r and in the one error.
                     ContentReader list = r.Array("l");
                     // Item 0 reads well; item 1 holds true instead of a number, so the path
                     // carries the position 1, counted from 0.
                     for (size_t i = 0; i < list.size(); ++i) list.Item(i).Number("x", o.f);
                 },
                 "/l/1/x", "a number, got true"},
        BadValue{"KeyOfAList", R"([1])", [](ContentReader& r, Out& o) { r.Number("x", o.f); }, "",
                 "an object, got [1]"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ContentReaderTest, KeepsTheFirstProblemAndSkipsLaterReads) {
    const Json j = Json::parse(R"({"a": "x", "b": "y", "c": 3})");
    ContentError error;
    ContentReader r(j, error);
    float a = 0;
    float c = 0;
    EXPECT_FALSE(r.Number("a", a));
    EXPECT_FALSE(r.Number("b", a));
    // The value 3 would be a good number, but the problem at "a" came first, so the read reports
    // failure and leaves c at 0.
    EXPECT_FALSE(r.Number("c", c));
    EXPECT_EQ(error.path, "/a");
    EXPECT_EQ(c, 0) << "reads after the first problem change nothing";
}

// A key that is not required may be absent: the read still reports success and leaves its target
// alone. This holds for single coordinates too, so (1, 1, 1) with only y given becomes (1, 2, 1).
TEST(ContentReaderTest, AbsentKeysKeepTheirValuesAndReadAsEmpty) {
    const Json j = Json::parse(R"({"p": {"y": 2}, "n": 7})");
    ContentError error;
    ContentReader r(j, error);
    Vec3 p{1, 1, 1};
    int n = 0;
    uint32_t seed = 5;
    // An optional target lets the caller tell an absent key from one that holds the default.
    std::optional<float> end;
    EXPECT_TRUE(r.Vec3("p", p) && r.Int("n", n, 0, 10) && r.Int("seed", seed) &&
                r.Number("end", end));
    EXPECT_EQ(p, Vec3(1, 2, 1));
    EXPECT_EQ(n, 7);
    EXPECT_EQ(seed, 5u);
    EXPECT_FALSE(end);
    // A missing list reads as one of size 0, so a loop over its items needs no check beforehand.
    EXPECT_EQ(r.Array("missing").size(), 0u);
    EXPECT_TRUE(r.Object("missing").absent());
    EXPECT_TRUE(r.ok()) << error.Message();
}

// ------------------------------------------------------------------ text for messages

TEST(ContentReaderTest, MessagesCarryOnlyValidUtf8) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Bytes that form no valid character are replaced one by one with U+FFFD, the bytes EF BF BD,
    // so the three of the lone surrogate give three marks. Valid text passes through unchanged.
    const Case cases[] = {
        {"plain", "plain"},
        {"\xd0\x9d\xd0\xbe\xd1\x80\xd0\xb0", "\xd0\x9d\xd0\xbe\xd1\x80\xd0\xb0"},  // Нора
        {"a\xff"
         "b",
         "a\xef\xbf\xbd"
         "b"},
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},                  // overlong '/'
        {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a lone surrogate
        {"cut \xe2\x82", "cut \xef\xbf\xbd\xef\xbf\xbd"},          // a sequence cut short
    };
    for (const Case& c : cases) EXPECT_EQ(ValidUtf8(c.in), c.out) << c.in;
    // Both too long and invalid at its end: the text shown must be cut to at most 64 bytes and
    // still be sendable.
    const std::string shown = JsonForMessage(Json(std::string(200, 'a') + "\xff"));
    EXPECT_LE(shown.size(), 64u);
    ExpectSendable(shown);
}

}  // namespace
}  // namespace vm::test
