/*
 * Checks the storage code against real files: choosing the data folder, replacing files whole,
 * keeping settings and a device id, and storing a file in two copies. The fixture points the data
 * folder at a temporary one, where the settings file is then found, and ReloadInstance plays the
 * part of a restart by making the settings come from disk again. The data folder and the
 * machine-id file are set for the whole process, so the fixture resets them after each of its
 * tests. Much of the rest plants damaged files and checks that the damage is reported once and
 * nothing good is lost.
 */
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/Settings.h"
#include "engine/storage/TwinFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace fs = std::filesystem;
using engine::Settings;

namespace {

// Writes in place, without the atomic path under test, so tests can plant any content. The unnamed
// stream closes at the end of the statement, before the file is read again.
void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string ReadText(const fs::path& file) { return engine::ReadWholeFile(file).value_or("<unreadable>"); }

// Masks the result down to the permission bits, so it can be compared for equality and an extra
// bit fails the test as surely as a missing one.
fs::perms Mode(const fs::path& file) { return fs::status(file).permissions() & fs::perms::mask; }

// Counts each direct entry, subfolders included, without looking inside them.
int FilesIn(const fs::path& folder) {
    int n = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator(folder)) ++n;
    return n;
}

// Every test gets its own data folder and a fresh settings instance.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the reload, so that the settings this test sees belong to its own folder.
        engine::DataFolder::Set(dir.Path());
        Settings::ReloadInstance();
    }
    void TearDown() override {
        Settings::ReloadInstance();
        engine::DataFolder::Clear();
        // Otherwise a later test would still look for the machine id in this test's deleted
        // folder.
        engine::DeviceId::ResetMachineIdFile();
    }
    zk::test::TempDir dir;
};

}  // namespace

TEST(DataFolderResolve, PrecedenceOfOptionEnvironmentAndHome) {
    using Env = std::map<std::string, std::string>;
    struct Case { std::optional<std::string> option; Env env; std::string expected; };
    // The order is option, ZK_DATA_DIR, XDG_DATA_HOME, HOME. The first two are taken as they
    // stand, while the others get a subfolder appended. An empty value is passed over, and so is a
    // relative XDG_DATA_HOME, which is why "relative" leads to the path under /h.
    const Case cases[] = {
        {"/opt/d", {{"ZK_DATA_DIR", "/z"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/opt/d"},
        {std::nullopt, {{"ZK_DATA_DIR", "/z"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/z"},
        {"", {{"ZK_DATA_DIR", "/z"}}, "/z"},  // an empty option counts as absent
        {std::nullopt, {{"ZK_DATA_DIR", ""}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/zephon-kart"},
        {std::nullopt, {{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}, "/h/.local/share/zephon-kart"},
        {std::nullopt, {{"HOME", "/h"}}, "/h/.local/share/zephon-kart"},
    };
    for (const auto& c : cases) {
        // Stands in for the real environment, so the outcome does not depend on the machine
        // running the test.
        auto lookup = [&](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        std::optional<std::string_view> option;
        // Only a view of the text is kept; it stays valid because the cases outlive the loop.
        if (c.option) option = *c.option;
        EXPECT_EQ(engine::DataFolder::Resolve(option, lookup), fs::path(c.expected)) << c.expected;
    }
}

TEST(DataFolderSet, CreatesAMissingFolderPrivateToTheUser) {
    zk::test::TempDir dir;
    // Two levels are missing, so Set has to create the parent as well as the folder itself.
    const fs::path data = dir.Path() / "a" / "b";
    ASSERT_TRUE(engine::DataFolder::Set(data));
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(Mode(data), fs::perms::owner_all);
    EXPECT_EQ(engine::DataFolder::Get(), data);
    // This test has no fixture to tidy up after it, and the data folder would otherwise keep
    // pointing at a deleted one.
    engine::DataFolder::Clear();
    EXPECT_FALSE(engine::DataFolder::IsSet());
}

TEST(DataFolderSet, AFileInTheWayIsAnError) {
    zk::test::TempDir dir;
    WriteText(dir.Path() / "file", "x");
    engine::LogCapture log;
    std::string error;
    // The path runs through a plain file, so no folder can be made there. The caller gets the
    // reason in error and the log gets exactly one line.
    EXPECT_FALSE(engine::DataFolder::Set(dir.Path() / "file" / "sub", &error));
    EXPECT_NE(error.find("file"), std::string::npos);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(StorageTest, AtomicWriteReplacesContentWithExactMode) {
    // Writes that skip the disk flush (a throw-away folder) are just as whole and just as private.
    for (const bool durable : {true, false}) {
        SCOPED_TRACE(durable ? "durable" : "not waiting for the disk");
        engine::SetWritesDurable(durable);
        const fs::path file = dir.Path() / (durable ? "save" : "scratch");
        WriteText(file, "old");
        // Opens the old file to everyone, so the check below fails if the replacement takes over
        // the old mode instead of the default of read and write for the owner.
        fs::permissions(file, fs::perms::all);
        ASSERT_TRUE(engine::WriteFileAtomic(file, "new content"));
        EXPECT_EQ(ReadText(file), "new content");
        EXPECT_EQ(Mode(file), fs::perms::owner_read | fs::perms::owner_write);
        // Empty content is a valid write, not an error, and a mode given by the caller is applied
        // exactly, even without write permission for the owner.
        ASSERT_TRUE(engine::WriteFileAtomic(file, "", nullptr, fs::perms::owner_read | fs::perms::group_read));
        EXPECT_EQ(ReadText(file), "");
        EXPECT_EQ(Mode(file), fs::perms::owner_read | fs::perms::group_read);
    }
    // The switch holds for the whole process, so it is put back for the tests that follow.
    engine::SetWritesDurable(true);
    // The two files are save and scratch, one from each pass; a forgotten temporary would make it
    // three.
    EXPECT_EQ(FilesIn(dir.Path()), 2);  // no temporary left behind
}

TEST_F(StorageTest, CrashMidWriteLeavesTheOldFileWhole) {
    const fs::path file = dir.Path() / "save";
    // Old and new content differ in both letter and length, 4096 against 8192, so any mixture of
    // the two would fail the comparison.
    const std::string old(4096, 'o');
    ASSERT_TRUE(engine::WriteFileAtomic(file, old));
    engine::SimulateCrashInNextAtomicWrite(100);
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomic(file, std::string(8192, 'n'), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadText(file), old);
    // The hook fires once: the next write goes through despite the leftover temporary.
    ASSERT_TRUE(engine::WriteFileAtomic(file, "after"));
    EXPECT_EQ(ReadText(file), "after");
}

TEST_F(StorageTest, AtomicWriteIntoAMissingFolderFailsWithAReason) {
    std::string error;
    // The atomic write does not create folders. The reason has to name the path, so the user can
    // see which one is missing.
    EXPECT_FALSE(engine::WriteFileAtomic(dir.Path() / "nope" / "save", "x", &error));
    EXPECT_NE(error.find("nope"), std::string::npos) << error;
}

TEST_F(StorageTest, ReadWholeFileKeepsBytesAndReportsMissing) {
    // The length is given because the zero byte would otherwise end the text after "a". Together
    // with the \r\n it shows that nothing is cut off or translated.
    const std::string bytes("a\0b\r\nc", 6);
    WriteText(dir.Path() / "f", bytes);
    EXPECT_EQ(engine::ReadWholeFile(dir.Path() / "f"), bytes);
    std::string error;
    EXPECT_FALSE(engine::ReadWholeFile(dir.Path() / "missing", &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST_F(StorageTest, SettingsSurviveARestart) {
    Settings& s = Settings::Instance();
    // The quotes have to be escaped in the file and restored on reading.
    s.SetString("Name", "Zed \"quoted\"");
    s.SetInt("Count", -42);
    s.SetFloat("Volume", 0.25f);
    s.SetFloat("Whole", 1.0f);
    Settings::ReloadInstance();
    Settings& again = Settings::Instance();
    EXPECT_NE(&again, nullptr);
    EXPECT_EQ(again.GetString("Name"), "Zed \"quoted\"");
    EXPECT_EQ(again.GetInt("Count"), -42);
    // 0.25 has an exact binary form, so plain equality is fair here.
    EXPECT_EQ(again.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(again.GetFloat("Whole"), 1.0f);  // stored as "1", still a float to its reader
    EXPECT_EQ(Mode(dir.Path() / Settings::kFileName), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(StorageTest, SettingsKindsFallbacksAndDeletes) {
    Settings& s = Settings::Instance();
    s.SetString("s", "text");
    s.SetInt("i", 3);
    s.SetFloat("f", 2.5f);
    // A getter of the wrong kind gives its fallback instead of converting: the text gives 7, and
    // so does 2.5, which is not cut down to 2. The one exception is an integer read as a float,
    // since 3 becomes 3.0 without loss.
    EXPECT_EQ(s.GetInt("s", 7), 7);
    EXPECT_EQ(s.GetString("i", "fb"), "fb");
    EXPECT_EQ(s.GetInt("f", 7), 7);
    EXPECT_EQ(s.GetFloat("i"), 3.0f);
    EXPECT_EQ(s.GetString("missing"), "");
    EXPECT_TRUE(s.HasKey("s"));
    s.DeleteKey("s");
    // Deleting a key that does not exist is allowed and does nothing.
    s.DeleteKey("never-there");
    EXPECT_FALSE(s.HasKey("s"));
    // Reading from disk again shows that the deletion reached the file and not just the copy in
    // memory.
    Settings::ReloadInstance();
    EXPECT_FALSE(Settings::Instance().HasKey("s"));
    EXPECT_TRUE(Settings::Instance().HasKey("i"));
    Settings::Instance().DeleteAll();
    Settings::ReloadInstance();
    EXPECT_FALSE(Settings::Instance().HasKey("i"));
    EXPECT_FALSE(Settings::Instance().HasKey("f"));
}

TEST_F(StorageTest, InstanceFollowsTheDataFolder) {
    Settings::Instance().SetString("k", "first");
    zk::test::TempDir other;
    // There is deliberately no ReloadInstance here: Instance itself has to notice that the folder
    // changed. Going back finds "first" again, so the value had been saved in its own folder.
    engine::DataFolder::Set(other.Path());
    EXPECT_FALSE(Settings::Instance().HasKey("k"));
    engine::DataFolder::Set(dir.Path());
    EXPECT_EQ(Settings::Instance().GetString("k"), "first");
}

TEST_F(StorageTest, MalformedSettingsAreMovedAsideAndLoggedOnce) {
    const fs::path file = dir.Path() / Settings::kFileName;
    // The first text is cut off and does not parse. The second is valid JSON but a list, where the
    // settings need an object.
    for (const char* bad : {"{\"a\":", "[1,2]"}) {
        WriteText(file, bad);
        engine::LogCapture log;
        Settings::ReloadInstance();
        EXPECT_FALSE(Settings::Instance().HasKey("a")) << bad;
        ASSERT_EQ(log.Lines().size(), 1u) << bad;
        EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos) << log.Lines()[0];
        // The bad file is renamed, not copied, so the next save starts with a clean name.
        EXPECT_FALSE(fs::exists(file)) << bad;
    }
    // Both bad copies are kept: the second did not overwrite the first.
    EXPECT_EQ(ReadText(file.string() + ".bad"), "{\"a\":");
    EXPECT_EQ(ReadText(file.string() + ".bad1"), "[1,2]");
    // After two damaged files the settings still have to be able to save and load.
    Settings::Instance().SetInt("fresh", 1);
    Settings::ReloadInstance();
    EXPECT_EQ(Settings::Instance().GetInt("fresh"), 1);
}

TEST_F(StorageTest, DeviceIdFromMachineIdIsAStableDigest) {
    const std::string machine = "0123456789abcdef0123456789abcdef";
    WriteText(dir.Path() / "machine-id", machine + "\n");
    engine::DeviceId::SetMachineIdFile(dir.Path() / "machine-id");
    const std::string id = engine::DeviceId::Get();
    // The length shows where an id came from: 64 characters when derived from the machine id, 32
    // when made at random, as in the next test.
    EXPECT_EQ(id.size(), 64u);
    // The raw machine id must not be readable inside the device id.
    EXPECT_EQ(id.find(machine), std::string::npos);
    EXPECT_EQ(engine::DeviceId::Get(), id);
    // This id can be worked out again at any time, so it is not stored in the settings.
    EXPECT_FALSE(Settings::Instance().HasKey(engine::DeviceId::kSettingKey));
    // A different machine id gives a different result at once, so Get goes by the file's present
    // content and not by an earlier answer.
    WriteText(dir.Path() / "machine-id", "fedcba9876543210fedcba9876543210\n");
    EXPECT_NE(engine::DeviceId::Get(), id);
}

TEST_F(StorageTest, DeviceIdWithoutMachineIdIsRandomAndKept) {
    // A missing file and three contents that cannot serve as a machine id. The cast gives the null
    // the same type as the texts, without which the list would have no common type.
    for (const char* content : {static_cast<const char*>(nullptr), "", "00000000000000000000000000000000\n",
                                "not hex at all\n"}) {
        // Drops the id kept by the previous pass, which would otherwise be reused so that no new
        // one was made.
        Settings::Instance().DeleteAll();
        const fs::path file = dir.Path() / "machine-id";
        fs::remove(file);
        if (content) WriteText(file, content);
        engine::DeviceId::SetMachineIdFile(file);
        const std::string id = engine::DeviceId::Get();
        EXPECT_EQ(id.size(), 32u);
        // The id is random, so getting the same one after a reload is only possible if it was
        // saved.
        Settings::ReloadInstance();
        EXPECT_EQ(engine::DeviceId::Get(), id) << (content ? content : "(no file)");
    }
}

TEST_F(StorageTest, AMalformedKeptDeviceIdIsReplacedOnce) {
    // No such file exists, so Get has to turn to the id kept in the settings.
    engine::DeviceId::SetMachineIdFile(dir.Path() / "no-machine-id");
    // Too short, made of bytes outside ASCII, and of the right length but in capitals. The last
    // shows that length alone is not enough and that capitals are refused.
    for (const char* kept : {"short", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                             "0123456789ABCDEF0123456789ABCDEF"}) {
        Settings::Instance().SetString(engine::DeviceId::kSettingKey, kept);
        engine::LogCapture log;
        const std::string id = engine::DeviceId::Get();
        EXPECT_EQ(id.size(), 32u) << kept;
        EXPECT_NE(id, kept);
        EXPECT_EQ(engine::DeviceId::Get(), id) << kept;
        // Get ran twice but logged once: the replacement was stored, and the second call found it
        // in order.
        EXPECT_EQ(log.Lines().size(), 1u) << kept;
    }
}

TEST_F(StorageTest, ReadWholeFileRefusesWhatIsNoFileOrTooBigWithoutReadingIt) {
    fs::create_directory(dir.Path() / "folder");
    // One byte over the limit of 100 used below, beside a file of exactly 100: the limit itself is
    // still allowed.
    WriteText(dir.Path() / "big", std::string(101, 'x'));
    WriteText(dir.Path() / "fits", std::string(100, 'x'));
    struct Case { const char* name; const char* says; };
    // Each refusal has wording of its own, so a caller can tell a folder, an oversized file and a
    // missing one apart.
    for (const auto& c : {Case{"folder", "is a folder, not a file"}, Case{"big", "more than the 100"},
                          Case{"missing", "cannot open"}}) {
        std::string error;
        EXPECT_FALSE(engine::ReadWholeFile(dir.Path() / c.name, &error, 100)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    EXPECT_EQ(engine::ReadWholeFile(dir.Path() / "fits", nullptr, 100), std::string(100, 'x'));
}

TEST_F(StorageTest, RemoveLeftoverTempsTakesOnlyTheTemporariesOfThatFile) {
    const fs::path target = dir.Path() / "save";
    // A temporary is the file's name, ".tmp-" and six letters or digits.
    for (const char* name : {"save.tmp-a1B2c3", "save.tmp-ZZZZZZ"}) WriteText(dir.Path() / name, "half");
    // Near misses that must survive: the file itself, three, seven, or six characters with a dot
    // after ".tmp-", and temporaries of other files whose names merely end or begin alike.
    const char* kept[] = {"save", "save.tmp-abc", "save.tmp-abcdefg", "save.tmp-ab.def", "save.bak.tmp-a1b2c3",
                          "other.tmp-a1b2c3", "xsave.tmp-a1b2c3"};
    for (const char* name : kept) WriteText(dir.Path() / name, "keep");
    // "folder" has six letters and so fits the pattern; it is spared only because it is a folder.
    fs::create_directory(dir.Path() / "save.tmp-folder");
    EXPECT_EQ(engine::RemoveLeftoverTemps(target), 2);
    for (const char* name : kept) EXPECT_TRUE(fs::exists(dir.Path() / name)) << name;
    EXPECT_TRUE(fs::exists(dir.Path() / "save.tmp-folder"));
    // What a crash mid-write leaves is exactly what goes.
    engine::SimulateCrashInNextAtomicWrite(2);
    EXPECT_FALSE(engine::WriteFileAtomic(target, "new"));
    EXPECT_EQ(engine::RemoveLeftoverTemps(target), 1);
    EXPECT_EQ(ReadText(target), "keep");
}

TEST_F(StorageTest, ATwinFileSurvivesTheLossOfEitherCopy) {
    const fs::path file = dir.Path() / "key";
    ASSERT_TRUE(engine::WriteTwinFile(file, "secret"));
    EXPECT_EQ(ReadText(file), "secret");
    EXPECT_EQ(ReadText(engine::TwinBackupName(file)), "secret");
    // Both copies are returned even when they are equal, so the caller gets two entries and not
    // one.
    EXPECT_EQ(engine::ReadTwinFile(file), (std::vector<std::string>{"secret", "secret"}));
    fs::remove(file);
    EXPECT_EQ(engine::ReadTwinFile(file), std::vector<std::string>{"secret"});
    // Writing again restores the lost main file, so the next step can take away the backup
    // instead.
    ASSERT_TRUE(engine::WriteTwinFile(file, "secret"));
    fs::remove(engine::TwinBackupName(file));
    EXPECT_EQ(engine::ReadTwinFile(file), std::vector<std::string>{"secret"});
    fs::remove(file);
    // With both copies gone the result is an empty list.
    EXPECT_TRUE(engine::ReadTwinFile(file).empty());
}

TEST(DataFolderSet, ALinkOrFileInTheWaySaysWhatIsWrong) {
    zk::test::TempDir dir;
    WriteText(dir.Path() / "file", "x");
    // The target "gone" is never created, so this link leads nowhere.
    fs::create_symlink(dir.Path() / "gone", dir.Path() / "dangling");
    fs::create_symlink(dir.Path() / "file", dir.Path() / "to-file");
    fs::create_directory(dir.Path() / "real");
    fs::create_directory_symlink(dir.Path() / "real", dir.Path() / "to-folder");
    struct Case { const char* path; const char* says; };
    // "dangling/sub" shows that a fault further up the path is explained just as well as one at
    // its end.
    const Case cases[] = {
        {"dangling", "which does not exist"},
        {"dangling/sub", "which does not exist"},
        {"to-file", "which is not a folder"},
        {"file", "is a file, not a folder"},
    };
    for (const auto& c : cases) {
        std::string error;
        engine::LogCapture log;
        EXPECT_FALSE(engine::DataFolder::Set(dir.Path() / c.path, &error)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // "File exists" is the system's own text when a folder cannot be made because the name is
        // taken. For a link to nothing it would mislead, so it must not reach the user.
        EXPECT_EQ(error.find("File exists"), std::string::npos) << error;
        EXPECT_EQ(log.Lines().size(), 1u) << c.path;
    }
    // A link is fine as long as it leads to a real folder; the missing "sub" is created behind it.
    EXPECT_TRUE(engine::DataFolder::Set(dir.Path() / "to-folder" / "sub"));
    engine::DataFolder::Clear();
}

TEST_F(StorageTest, AnOversizedSettingsFileIsSetAsideUnread) {
    const fs::path file = dir.Path() / Settings::kFileName;
    // Well-formed JSON, so only its size can be the objection: the quotes, braces and key add 8
    // bytes to a value that already fills the limit.
    WriteText(file, "{\"a\":\"" + std::string(Settings::kMaxFileBytes, 'x') + "\"}");
    engine::LogCapture log;
    Settings::ReloadInstance();
    EXPECT_FALSE(Settings::Instance().HasKey("a"));
    ASSERT_EQ(log.Lines().size(), 1u);
    // The line has to speak of the size, which shows that the limit and not the parser turned the
    // file away.
    EXPECT_NE(log.Lines()[0].find("more than"), std::string::npos) << log.Lines()[0];
    EXPECT_TRUE(fs::exists(file.string() + ".bad"));
}
