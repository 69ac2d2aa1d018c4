/*
 * Checks that a GameReportScope makes its reporter the one Current() returns, and gives the place
 * back to the reporter before it when the scope ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "foundation/GameReport.h"

namespace {

class Named : public zk::GameReport {
public:
    void SoundPlayed(std::string_view name) override { heard += std::string(name) + ";"; }
    std::string heard;
};

TEST(GameReport, ScopesNestAndPutTheReporterBeforeThemBack) {
    // Kept by reference so that its address can be compared once both scopes are gone.
    zk::GameReport& silent = zk::GameReport::Current();
    silent.SoundPlayed("unheard");  // the default listens to nothing and keeps nothing
    Named outer, inner;
    {
        zk::GameReportScope a(outer);
        zk::GameReport::Current().SoundPlayed("one");
        {
            zk::GameReportScope b(inner);
            zk::GameReport::Current().SoundPlayed("two");
        }
        zk::GameReport::Current().SoundPlayed("three");
    }
    EXPECT_EQ(&zk::GameReport::Current(), &silent);
    EXPECT_EQ(outer.heard, "one;three;");
    EXPECT_EQ(inner.heard, "two;");
}

}  // namespace
