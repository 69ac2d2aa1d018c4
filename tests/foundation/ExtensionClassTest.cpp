/*
 * Checks two strict readers: ToBool, which accepts just 1 or the exact text "true", and Get, which
 * reads a typed value from a JSON object. Get does not convert between kinds; it falls back to the
 * type's default value, and the log tells a harmless default from a mistake.
 */
#include "foundation/ExtensionClass.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using zk::ExtensionClass;

TEST(ExtensionClass, ToBoolIsExact) {
    EXPECT_TRUE(ExtensionClass::ToBool(1));
    for (int v : {0, 2, -1}) EXPECT_FALSE(ExtensionClass::ToBool(v)) << v;
    EXPECT_TRUE(ExtensionClass::ToBool("true"));
    for (const char* text : {"True", "TRUE", " true", "1", ""}) {
        EXPECT_FALSE(ExtensionClass::ToBool(text)) << text;
        EXPECT_FALSE(ExtensionClass::ToBool(std::string_view(text))) << text;
    }
}

TEST(ExtensionClass, GetReadsExactKinds) {
    auto answer = *engine::json::Parse(R"({"code":200,"rate":1.5,"name":"kim","ok":true,"none":null})");
    engine::LogCapture log;
    EXPECT_EQ(ExtensionClass::Get<int>(&answer, "code"), 200);
    EXPECT_EQ(ExtensionClass::Get<float>(&answer, "rate"), 1.5f);
    EXPECT_EQ(ExtensionClass::Get<std::string>(&answer, "name"), "kim");
    EXPECT_TRUE(ExtensionClass::Get<bool>(&answer, "ok"));
    // A JSON null, like a null object pointer below, gives the default without logging.
    EXPECT_EQ(ExtensionClass::Get<int>(&answer, "none"), 0);
    EXPECT_EQ(ExtensionClass::Get<std::string>(nullptr, "name"), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ExtensionClass, GetLogsAbsentKeysAndWrongKinds) {
    auto answer = *engine::json::Parse(R"({"code":"200","rate":2})");
    struct Case { const char* key; const char* line; };
    for (auto [key, line] : {Case{"missing", "Can't find key <missing>"}, Case{"code", "Invalid type"}}) {
        // A fresh capture for each case lets the count of one line apply to that case alone.
        engine::LogCapture log;
        EXPECT_EQ(ExtensionClass::Get<int>(&answer, key, false), 0) << key;
        ASSERT_EQ(log.Lines().size(), 1u) << key;
        EXPECT_TRUE(log.Contains(line)) << log.Lines()[0];
    }
    engine::LogCapture log;
    // The 2 in the JSON has no decimal point, so it is stored as an integer and reading it as a
    // float gives 0.
    EXPECT_EQ(ExtensionClass::Get<float>(&answer, "rate"), 0.0f) << "an integer is not a float";
    EXPECT_TRUE(log.Contains("Invalid type"));
}

}  // namespace
