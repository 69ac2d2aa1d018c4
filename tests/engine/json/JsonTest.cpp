/*
 * Checks how JSON text becomes values and values become text, above all for numbers. Reading goes
 * by the written form: plain digits are an int32, a point without an exponent makes a float32, and
 * integers out of range or numbers with an exponent read as the integer 0. The writer has to
 * respect these rules, so that text it wrote reads back without losing the number. Parse returns
 * an empty optional on malformed text and can fill in a reason.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::json::Parse;
using engine::json::Value;
using engine::json::Write;

namespace {

// Wraps a number text in an object so the rules are checked where saves keep their numbers.
Value ParseMember(const std::string& number) {
    auto v = Parse("{\"n\":" + number + "}");
    EXPECT_TRUE(v.has_value()) << number;
    // A text that fails to parse has been reported above; the null value returned then avoids
    // reading an empty optional.
    return v ? (*v)["n"] : Value();
}

}  // namespace

TEST(JsonNumbers, ReadByTheirWrittenForm) {
    struct Case { const char* text; bool isFloat; double value; };
    // The value column holds what must be stored, not what the text says. 16777217 is 2^24 + 1,
    // which float32 cannot hold, so it becomes 16777216.
    const Case cases[] = {
        {"0", false, 0},
        {"7", false, 7},
        {"-12", false, -12},
        {"2147483647", false, 2147483647.0},
        {"-2147483648", false, -2147483648.0},
        {"2147483648", false, 0},            // one past int32
        {"-2147483649", false, 0},
        {"9223372036854775807", false, 0},   // fits int64, not int32
        {"18446744073709551615", false, 0},  // uint64 max
        {"123456789012345678901234567890", false, 0},
        {"1e3", false, 0},
        {"1E3", false, 0},
        {"2.5e1", false, 0},
        {"-1e-2", false, 0},
        {"1.0", true, 1.0},
        {"0.1", true, static_cast<double>(0.1f)},
        {"-3.25", true, -3.25},
        {"16777217.0", true, 16777216.0},    // nearest float32
        {"3000000000.5", true, static_cast<double>(3000000000.5f)},
    };
    for (const auto& c : cases) {
        Value v = ParseMember(c.text);
        if (c.isFloat) {
            EXPECT_TRUE(v.is_number_float()) << c.text;
        } else {
            EXPECT_TRUE(v.is_number_integer()) << c.text;
        }
        EXPECT_EQ(v.get<double>(), c.value) << c.text;
    }
}

TEST(JsonNumbers, FloatsAreStoredAsTheirFloat32Value) {
    Value v = ParseMember("0.1");
    EXPECT_EQ(v.get<double>(), static_cast<double>(0.1f));
    // The nearest float32 to 0.1 is about 0.1000000015, which differs from the double 0.1 once
    // widened.
    EXPECT_NE(v.get<double>(), 0.1);
}

TEST(JsonWrite, FloatsUseShortestFloat32Text) {
    struct Case { float value; const char* text; };
    // Whole numbers inside int32 lose their point, since the integer they read back as has the
    // same value. 3e9 written as "3000000000" would be past int32 and read back as 0, so there the
    // point stays.
    const Case cases[] = {
        {1.0f, "1"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {0.3f, "0.3"},
        {100.0f, "100"},
        {1e-7f, "0.0000001"},      // never an exponent: it would read back as 0
        {3e9f, "3000000000.0"},    // whole but past int32: keeps its point to stay a float
        {-3e9f, "-3000000000.0"},
        {2147483648.0f, "2147483648.0"},  // 2^31, one past int32
        {-2147483648.0f, "-2147483648"},  // int32's own minimum reads back as that integer
        {-0.0f, "-0.0"},           // "-0" would read back as the integer 0
        {0.0f, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Write(engine::json::FromFloat(c.value)), c.text) << c.value;
    }
}

TEST(JsonWrite, WholeFloatReadsBackAsInteger) {
    Value v = Value::object();
    v["SoundVolume"] = engine::json::FromFloat(1.0f);
    auto back = Parse(Write(v));
    ASSERT_TRUE(back);
    EXPECT_TRUE((*back)["SoundVolume"].is_number_integer());
    // The kind changes from float to integer on the way through text; GetFloat accepts both, so a
    // caller still gets 1.0.
    EXPECT_EQ(engine::json::GetFloat(*back, "SoundVolume"), 1.0f);
}

TEST(JsonWrite, RoundTripKeepsKeyOrderKindsAndText) {
    // The text is already in the writer's own form: no spaces, control characters escaped, é left
    // as it is, fractions that float32 holds exactly. That is what allows a comparison of whole
    // strings.
    const std::string text =
        R"({"z":1,"a":"x\"y\\\n\u0001é","m":{"k":[1,0.5,true,null,"s"],"e":{}},"b":false,"l":[],"f":-0.25})";
    auto v = Parse(text);
    ASSERT_TRUE(v);
    EXPECT_EQ(Write(*v), text);
    auto again = Parse(Write(*v));
    ASSERT_TRUE(again);
    EXPECT_EQ(Write(*again), text);
    // Keys keep the order of the text; a sorted object would begin with "a".
    EXPECT_EQ(v->begin().key(), "z");
}

TEST(JsonWrite, WritingWhatWasReadIsStable) {
    struct Case { const char* text; const char* written; };
    const Case cases[] = {
        {"-0.0", "-0.0"},
        {"-0.00", "-0.0"},
        {"-0", "0"},          // digits alone: the integer 0, which has no sign
        {"0.0", "0"},
        {"-1e-50", "0"},      // an exponent reads as the integer 0
        {"-0.0000000000000000000000000000000000000000000001", "-0.0"},  // below the smallest float32
        {"2.0", "2"},
        {"0.1", "0.1"},
        {"[-0.0,0.5,-0.0]", "[-0.0,0.5,-0.0]"},
    };
    // The first write may differ from the source, as "2.0" becomes "2", but writing what was read
    // back must change nothing more.
    for (const auto& c : cases) {
        auto first = Parse(c.text);
        ASSERT_TRUE(first) << c.text;
        const std::string once = Write(*first);
        EXPECT_EQ(once, c.written) << c.text;
        auto second = Parse(once);
        ASSERT_TRUE(second) << once;
        EXPECT_EQ(Write(*second), once) << c.text;
    }
    auto zero = Parse(Write(engine::json::FromFloat(-0.0f)));
    ASSERT_TRUE(zero);
    EXPECT_TRUE(zero->is_number_float());
    // -0.0 == 0.0 is true, so comparing values could not show a lost sign.
    EXPECT_TRUE(std::signbit(zero->get<double>()));
}

// JSON has no notation for infinity or NaN, so null keeps the output parseable.
TEST(JsonWrite, NonFiniteFloatsBecomeNull) {
    EXPECT_EQ(Write(Value(std::numeric_limits<double>::infinity())), "null");
    EXPECT_EQ(Write(Value(std::nan(""))), "null");
}

TEST(JsonWrite, InvalidUtf8IsReplacedNotThrown) {
    Value v = Value::object();
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one. The byte 0xFF does not occur in valid UTF-8.
    v["s"] = std::string("a\xff" "b");
    std::string out;
    EXPECT_NO_THROW(out = Write(v));
    EXPECT_TRUE(Parse(out).has_value());
}

TEST(JsonParse, MalformedTextGivesNothingAndAReason) {
    for (const char* text : {"", "{", "{\"a\":}", "[1,2", "{\"a\":1,}", "nul", "{\"a\":1} x", "\"\\x\""}) {
        // Declared inside the loop, so a reason left by one text cannot satisfy the check for the
        // next.
        std::string error;
        EXPECT_FALSE(Parse(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(JsonParse, ANulByteAnywhereIsMalformed) {
    using namespace std::string_literals;
    struct Case { std::string text; std::size_t offset; };
    // The s suffix keeps the bytes after an embedded NUL, where a plain C string would end.
    // Offsets count from 0: {"a":1} has seven characters, so a NUL right after it is at 7. The
    // last two cases put it inside a string value and a key.
    const Case cases[] = {
        {"{\"a\":1}\0garbage"s, 7},  // the reader used to stop here and return {"a":1}
        {"{\"a\":1}\0"s, 7},
        {"\0"s, 0},
        {"\0{\"a\":1}"s, 0},
        {"[1,\0 2]"s, 3},
        {"{\"a\":\"x\0y\"}"s, 7},
        {"{\"a\0\":1}"s, 3},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.text, &error).has_value()) << c.offset;
        EXPECT_NE(error.find("NUL byte at offset " + std::to_string(c.offset)), std::string::npos) << error;
    }
}

TEST(JsonParse, DeepNestingIsRefusedNotCrashed) {
    std::string deep(100000, '[');
    std::string error;
    // The brackets are balanced, so depth is the one reason to refuse this text. Reading it by
    // plain recursion could exhaust the stack. The 100 levels below must still be accepted.
    EXPECT_FALSE(Parse(deep + std::string(100000, ']'), &error).has_value());
    EXPECT_NE(error.find("nesting"), std::string::npos) << error;
    EXPECT_TRUE(Parse(std::string(100, '[') + std::string(100, ']')).has_value());
}

TEST(JsonParse, DuplicateKeyKeepsTheLastValue) {
    auto v = Parse(R"({"a":1,"b":2,"a":3})");
    ASSERT_TRUE(v);
    // The repeated key keeps its first place, ahead of "b", and takes the later value.
    EXPECT_EQ(Write(*v), R"({"a":3,"b":2})");
}

// Objects gather their members while open; nesting, siblings at one depth, objects inside arrays
// and a repeated key whose first value was itself an object must all come out whole and in order.
TEST(JsonParse, NestedObjectsComeOutWholeAndInOrder) {
    // Left is the input, right the expected output. In the third case the second "k" replaces the
    // first object entirely: x and y are not merged with z, and the key stays ahead of "m".
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a":{"b":{"c":1},"d":2},"e":{"f":3}})", R"({"a":{"b":{"c":1},"d":2},"e":{"f":3}})"},
        {R"([{"a":1},{"b":[{"c":{}},{"d":[]}]},{}])", R"([{"a":1},{"b":[{"c":{}},{"d":[]}]},{}])"},
        {R"({"k":{"x":1,"y":2},"m":0,"k":{"z":3}})", R"({"k":{"z":3},"m":0})"},
        {R"({"z":1,"y":{"q":[1,{"r":2}],"p":3},"x":4})", R"({"z":1,"y":{"q":[1,{"r":2}],"p":3},"x":4})"},
    };
    for (const auto& [text, written] : cases) {
        auto v = Parse(text);
        ASSERT_TRUE(v) << text;
        EXPECT_EQ(Write(*v), written) << text;
    }
}

// A missing key or a value of the wrong kind gives the caller's fallback and does not throw.
TEST(JsonGetters, KindsAndFallbacks) {
    auto v = Parse(R"({"i":3,"f":2.5,"s":"t","b":true,"n":null})");
    ASSERT_TRUE(v);
    EXPECT_EQ(engine::json::GetInt(*v, "i"), 3);
    EXPECT_EQ(engine::json::GetInt(*v, "f", -1), -1);     // a float is no integer
    EXPECT_EQ(engine::json::GetInt(*v, "missing", -1), -1);
    EXPECT_EQ(engine::json::GetFloat(*v, "i"), 3.0f);     // an integer serves as a float
    EXPECT_EQ(engine::json::GetFloat(*v, "f"), 2.5f);
    EXPECT_EQ(engine::json::GetFloat(*v, "s", 9.0f), 9.0f);
    EXPECT_EQ(engine::json::GetString(*v, "s"), "t");
    EXPECT_EQ(engine::json::GetString(*v, "i", "fb"), "fb");
    EXPECT_TRUE(engine::json::GetBool(*v, "b"));
    // A null is present but is not a bool, so the fallback true comes back.
    EXPECT_TRUE(engine::json::GetBool(*v, "n", true));
    EXPECT_EQ(engine::json::Find(*v, "n")->is_null(), true);
    // Find tells a key that holds null, which gives a pointer to a null value, from a lookup that
    // fails. A value that is not an object gives nullptr.
    EXPECT_EQ(engine::json::Find(Value(3), "i"), nullptr);
    // 5000000000 is past the int32 maximum of 2147483647; the result is empty and not a wrapped
    // number.
    EXPECT_EQ(engine::json::AsInt(Value(std::int64_t{5000000000})), std::nullopt);
}
