/*
 * Drives the static save manager through loading, changing, saving and clearing, and checks three
 * things against each other: the bytes on disk, the record in SaveJSON and the captured log. Each
 * test prepares the file or the preference first and only then loads, because loading is where the
 * manager decides whether to keep, wipe or ignore what it finds. The parameterised suites cover
 * the stored format version, unreadable save files and data folders that cannot be used. The
 * others cover single calls, full round trips, a damaged preference store and a failed write.
 */
#include "AirstrikeSaveFixture.h"

#include "platform/SqlitePreferences.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tz {
namespace {

namespace fs = std::filesystem;

// Written compactly and with a member, "legacy", that no call in these tests touches. An ordered
// record therefore dumps back to exactly this text, and a lost, moved or reformatted member shows
// up as a difference.
constexpr const char* Stored = R"({"seen":[{"saw":"intro-airstrike"}],"stealth":true,"legacy":[1,2]})";

// ---- The format version at start-up -------------------------------------------------------------

struct VersionCase {
    const char* name;
    std::optional<int> storedVersion; // none: the preference is missing
    bool filesOnDisk;
    // Whether Load is expected to empty the folder and begin a new record.
    bool wipes;
};

class AirstrikeVersionTest : public AirstrikeSaveFixture,
                             public ::testing::WithParamInterface<VersionCase> {};

TEST_P(AirstrikeVersionTest, LoadWipesTheFolderUnlessTheStoredVersionIsCurrent)
{
    const VersionCase& c = GetParam();
    // Asks whether there is a value, not whether it is nonzero: the Zero case really stores 0,
    // while the cases without a version leave the preference unset.
    if (c.storedVersion) {
        Prefs().SetInt(AirstrikeSaveManager::VersionPreference, *c.storedVersion);
    }
    if (c.filesOnDisk) {
        Write(SaveFile(), Stored);
        // A file beside the save file tells a wipe of the whole folder from a mere rewrite of the
        // save file.
        Write(Data() / "localuser" / "other.txt", "kept?");
    }

    AirstrikeSaveManager::Load();

    // Both outcomes must leave version 1 stored. The default of -1 keeps a missing preference from
    // passing.
    EXPECT_EQ(Prefs().GetInt(AirstrikeSaveManager::VersionPreference, -1), 1);
    if (c.wipes) {
        EXPECT_FALSE(fs::exists(Data() / "localuser" / "other.txt")) << "the whole folder goes";
        EXPECT_EQ(Read(SaveFile()), "{}");
        EXPECT_EQ(AirstrikeSaveManager::SaveJSON, nlohmann::ordered_json::object());
        EXPECT_TRUE(log.Contains("SAVED LOCAL: {}"));
        EXPECT_EQ(log.Count("LOADED LOCAL: {}"), 2) << "read inside the wipe and again after it";
    } else {
        EXPECT_TRUE(fs::exists(Data() / "localuser" / "other.txt"));
        EXPECT_EQ(Read(SaveFile()), Stored) << "the file is only read";
        EXPECT_EQ(AirstrikeSaveManager::SaveJSON.dump(), Stored);
        EXPECT_FALSE(log.Contains("SAVED LOCAL"));
        EXPECT_TRUE(log.Contains(std::string("LOADED LOCAL: ") + Stored));
    }
}

// Only a stored 1 keeps the files. The 2 wipes just as 0 does, so a higher number is not accepted
// as good enough. The first-run case shows that a wipe also works with no folder to remove and
// still leaves a save file holding {}.
INSTANTIATE_TEST_SUITE_P(
    Versions, AirstrikeVersionTest,
    ::testing::Values(VersionCase{"FirstRunWithNothingOnDisk", std::nullopt, false, true},
                      VersionCase{"Missing", std::nullopt, true, true}, VersionCase{"Zero", 0, true, true},
                      VersionCase{"Two", 2, true, true}, VersionCase{"Current", 1, true, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A preference store damaged as a whole loses the version with everything else; that is no format
// change, and the file (this build's own) stays.
TEST_F(AirstrikeSaveFixture, AVersionLostWithADamagedPreferenceStoreKeepsTheFile)
{
    const fs::path store = temp.Path() / "preferences.sqlite";
    // These bytes lack the header of an SQLite database, so the store cannot be read as one. The
    // assertion on LostValues makes sure the test really starts from that state.
    Write(store, std::string(4096, 'x'));
    platform::Preferences::Install(std::make_unique<platform::SqlitePreferences>(store));
    ASSERT_TRUE(Prefs().LostValues());
    Write(SaveFile(), Stored);

    AirstrikeSaveManager::Load();

    EXPECT_EQ(Read(SaveFile()), Stored);
    EXPECT_EQ(AirstrikeSaveManager::SaveJSON.dump(), Stored);
    EXPECT_EQ(Prefs().GetInt(AirstrikeSaveManager::VersionPreference, -1), 1);
    EXPECT_TRUE(log.Contains("was lost with the damaged preferences; the file is kept"));

    // The next start finds a whole store holding the version.
    platform::Preferences::Install(nullptr);
    // A new object on the same path has to take the version from disk. With the version back and
    // no values lost, this load goes the ordinary way and must leave the save file alone.
    platform::Preferences::Install(std::make_unique<platform::SqlitePreferences>(store));
    ASSERT_FALSE(Prefs().LostValues());
    AirstrikeSaveManager::Load();
    EXPECT_EQ(Read(SaveFile()), Stored);
}

// ---- Reading and writing the file ---------------------------------------------------------------

class AirstrikeSaveManagerTest : public AirstrikeSaveFixture {};

TEST_F(AirstrikeSaveManagerTest, ARoundTripKeepsUnknownMembersInTheirOrderAndWritesCompactly)
{
    // The input is indented and has "zeta" before "alpha", so sorting the members or keeping the
    // old layout would both show in the saved text.
    Write(SaveFile(), "{\n  \"zeta\": 1,\n  \"seen\": [{\"saw\": \"a\"}],\n  \"alpha\": {\"x\": [1, 2]},\n"
                      "  \"stealth\": false\n}\n");
    AirstrikeSaveManager::LoadGame();
    AirstrikeSaveManager::AddSeen("intro-airstrike");
    AirstrikeSaveManager::SetStealthMode(true);
    AirstrikeSaveManager::SetTimestamp("last-send", "2024-05-01T10:00:00Z");
    ASSERT_TRUE(AirstrikeSaveManager::SaveGame(false));

    // Members that existed keep their places: "seen" grows by one element and "stealth" turns from
    // false to true where it stood. Only the new "timestamp" is added at the end.
    const std::string expected =
        R"({"zeta":1,"seen":[{"saw":"a"},{"saw":"intro-airstrike"}],"alpha":{"x":[1,2]},)"
        R"("stealth":true,"timestamp":{"last-send":"2024-05-01T10:00:00Z"}})";
    EXPECT_EQ(Read(SaveFile()), expected);
    EXPECT_TRUE(log.Contains("SAVED LOCAL: " + expected));

    // What was written reads back as the same record.
    AirstrikeSaveManager::ResetForTests();
    // The reset emptied the record, so what is found from here on can only come from the file.
    AirstrikeSaveManager::LoadGame();
    EXPECT_EQ(AirstrikeSaveManager::SaveJSON.dump(), expected);
    EXPECT_TRUE(AirstrikeSaveManager::CheckSeen("a"));
    EXPECT_EQ(AirstrikeSaveManager::GetTimestamp("last-send"), "2024-05-01T10:00:00Z");
}

struct BadFileCase {
    const char* name;
    std::string text;
};

class AirstrikeBadFileTest : public AirstrikeSaveFixture,
                             public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(AirstrikeBadFileTest, ReadsAsAnEmptyRecordAndIsReplacedOnTheNextSave)
{
    const BadFileCase& c = GetParam();
    Write(SaveFile(), c.text);
    // The parser is asked directly as well, so a failure shows whether the text was accepted or
    // the load handled the refusal wrongly.
    EXPECT_EQ(AirstrikeSaveManager::ParseRecord(c.text), std::nullopt);

    AirstrikeSaveManager::LoadGame();
    EXPECT_EQ(AirstrikeSaveManager::SaveJSON, nlohmann::ordered_json::object());
    EXPECT_TRUE(log.Contains("LOADED LOCAL: {}"));
    EXPECT_TRUE(log.Contains("holds no JSON object"));
    EXPECT_EQ(Read(SaveFile()), c.text) << "reading alone changes nothing on disk";

    // Loading left the bad text on disk; it takes a change and a save to replace it, and nothing
    // of the old text may survive.
    AirstrikeSaveManager::AddSeen("intro-airstrike");
    ASSERT_TRUE(AirstrikeSaveManager::SaveGame(false));
    EXPECT_EQ(Read(SaveFile()), R"({"seen":[{"saw":"intro-airstrike"}]})");
}

// The cases cover text that is no JSON, JSON that is no object, and objects that are cut, followed
// by more text, badly encoded or too deep. NestedTooDeep is an array and would be refused for that
// alone, so ObjectNestedTooDeep puts the same 70 levels inside an object, where the depth is the
// only reason left.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, AirstrikeBadFileTest,
    ::testing::Values(BadFileCase{"Empty", ""}, BadFileCase{"Blank", " \n\t "}, BadFileCase{"Array", "[]"},
                      BadFileCase{"Number", "42"}, BadFileCase{"Text", "\"seen\""},
                      BadFileCase{"Null", "null"}, BadFileCase{"Cut", R"({"seen":[{"saw":"intro)"},
                      BadFileCase{"Trailing", "{} {}"}, BadFileCase{"NotUtf8", "{\"seen\":\"\xff\xfe\"}"},
                      BadFileCase{"NestedTooDeep", std::string(70, '[') + std::string(70, ']')},
                      BadFileCase{"ObjectNestedTooDeep",
                                  "{\"a\":" + std::string(70, '[') + std::string(70, ']') + "}"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AirstrikeSaveManagerTest, MembersOfTheWrongKindReadAsAbsentAndStartAfreshWhenChanged)
{
    // The record is set directly, without a file. "other" holds a "saw" of "x" outside the "seen"
    // list, so the CheckSeen("x") below fails if the lookup searches more than that list.
    AirstrikeSaveManager::SaveJSON =
        nlohmann::ordered_json::parse(R"({"seen":5,"stealth":"yes","timestamp":[],"other":{"saw":"x"}})");
    EXPECT_FALSE(AirstrikeSaveManager::CheckSeen("x"));
    EXPECT_FALSE(AirstrikeSaveManager::GetStealthMode());
    EXPECT_EQ(AirstrikeSaveManager::GetTimestamp("k"), std::nullopt);

    AirstrikeSaveManager::AddSeen("intro-airstrike");
    AirstrikeSaveManager::SetTimestamp("k", "v");
    EXPECT_TRUE(AirstrikeSaveManager::CheckSeen("intro-airstrike"));
    EXPECT_EQ(AirstrikeSaveManager::GetTimestamp("k"), "v");
    // The setters replace only their own member and in its old place: "seen" turns from 5 into a
    // list and "timestamp" from a list into an object. "stealth" was only read, so its wrong value
    // stays.
    EXPECT_EQ(
        AirstrikeSaveManager::SaveJSON.dump(),
        R"({"seen":[{"saw":"intro-airstrike"}],"stealth":"yes","timestamp":{"k":"v"},"other":{"saw":"x"}})");

    // Elements of "seen" that are not {"saw": text} are skipped, not trusted.
    AirstrikeSaveManager::SaveJSON = nlohmann::ordered_json::parse(R"({"seen":[7,{"saw":1},{"saw":"b"}]})");
    // The number 1 is not turned into the text "1", and the unusable elements before it do not
    // stop the search from reaching "b".
    EXPECT_FALSE(AirstrikeSaveManager::CheckSeen("1"));
    EXPECT_TRUE(AirstrikeSaveManager::CheckSeen("b"));
}

TEST_F(AirstrikeSaveManagerTest, SeenStepsAreAddedOnceAndMatchExactly)
{
    EXPECT_FALSE(AirstrikeSaveManager::CheckSeen("intro-airstrike"));
    AirstrikeSaveManager::AddSeen("intro-airstrike");
    AirstrikeSaveManager::AddSeen("intro-airstrike");
    EXPECT_EQ(AirstrikeSaveManager::SaveJSON.dump(), R"({"seen":[{"saw":"intro-airstrike"}]})");
    EXPECT_TRUE(AirstrikeSaveManager::CheckSeen("intro-airstrike"));
    // A step matches by its whole text, with case: neither other capitals nor a leading part of
    // the name counts.
    EXPECT_FALSE(AirstrikeSaveManager::CheckSeen("Intro-Airstrike"));
    EXPECT_FALSE(AirstrikeSaveManager::CheckSeen("intro"));
}

TEST_F(AirstrikeSaveManagerTest, StealthIsOffUntilSetAndTimeStampsAreAbsentUntilStored)
{
    Write(SaveFile(), R"({"seen":[]})");
    AirstrikeSaveManager::LoadGame();
    EXPECT_FALSE(AirstrikeSaveManager::GetStealthMode());
    EXPECT_EQ(AirstrikeSaveManager::GetTimestamp("intro"), std::nullopt);

    AirstrikeSaveManager::SetStealthMode(true);
    EXPECT_TRUE(AirstrikeSaveManager::GetStealthMode());
    AirstrikeSaveManager::SetStealthMode(false);
    EXPECT_FALSE(AirstrikeSaveManager::GetStealthMode());
    // Switching off stores an explicit false and does not remove the member. Reading gives the
    // same answer for both, but the saved text differs.
    EXPECT_EQ(AirstrikeSaveManager::SaveJSON.dump(), R"({"seen":[],"stealth":false})");
}

TEST_F(AirstrikeSaveManagerTest, AFailedWriteKeepsTheChangesAndTheNextSaveWritesThemWhole)
{
    AirstrikeSaveManager::LoadGame();
    // A file where the folder should be makes every write fail.
    fs::remove_all(Data() / "localuser");
    // Uses the folder's own path as a plain file, so "localuser" can be neither opened as a folder
    // nor created.
    Write(Data() / "localuser", "in the way");

    AirstrikeSaveManager::AddSeen("intro-airstrike");
    EXPECT_FALSE(AirstrikeSaveManager::SaveGame(false));
    EXPECT_TRUE(log.Contains("could not write"));
    // A failed save does not roll the record back; the step stays seen for the rest of the run.
    EXPECT_TRUE(AirstrikeSaveManager::CheckSeen("intro-airstrike"));

    fs::remove(Data() / "localuser");
    AirstrikeSaveManager::SetStealthMode(true);
    // With the blocking file gone there is no folder at all, so this save has to create it. The
    // text must hold the step from the failed save as well as the later stealth change.
    ASSERT_TRUE(AirstrikeSaveManager::SaveGame(false));
    EXPECT_EQ(Read(SaveFile()), R"({"seen":[{"saw":"intro-airstrike"}],"stealth":true})");
}

// ---- Without a usable data folder ----------------------------------------------------------------

struct UnusableFolderCase {
    const char* name;
    const char* dataFolder; // as the data-path lookup gave it
};

class AirstrikeUnusableFolderTest : public AirstrikeSaveFixture,
                                    public ::testing::WithParamInterface<UnusableFolderCase> {
protected:
    void SetUp() override
    {
        AirstrikeSaveFixture::SetUp();
        previousDirectory = fs::current_path();
        // A relative path resolves against the working directory. Moving that into the temporary
        // folder makes a mistaken wipe or write land on the sentinel file, where the test sees it,
        // and not in the folder the tests were started from.
        fs::current_path(temp.Path());
    }
    void TearDown() override
    {
        // The working directory belongs to the whole process, so it must go back before another
        // test runs.
        fs::current_path(previousDirectory);
        AirstrikeSaveFixture::TearDown();
    }
    fs::path previousDirectory;
};

TEST_P(AirstrikeUnusableFolderTest, NothingOutsideIsDeletedOrWrittenAndTheRecordLivesInMemory)
{
    UseDataFolder(GetParam().dataFolder);
    // Where a path built from the bad folder would land, relative to the working folder.
    const fs::path sentinel = temp.Path() / GetParam().dataFolder / "localuser" / "keep.txt";
    // For "relative-data" this is relative-data/localuser/keep.txt under the working directory;
    // for the empty folder it is localuser/keep.txt. A wipe that trusted either path would remove
    // it.
    Write(sentinel, "player files");

    AirstrikeSaveManager::Load();
    // Load may already have tried to clear. The direct call checks that clearing refuses the
    // folder by itself.
    AirstrikeSaveManager::ClearGame();

    EXPECT_EQ(Read(sentinel), "player files");
    EXPECT_FALSE(fs::exists(sentinel.parent_path() / "AirstrikeSaveGame.json"));
    EXPECT_EQ(log.Count("no usable data folder"), 1);
    EXPECT_TRUE(log.Contains("LOADED LOCAL: {}"));

    AirstrikeSaveManager::AddSeen("intro-airstrike");
    EXPECT_FALSE(AirstrikeSaveManager::SaveGame(false));
    EXPECT_TRUE(AirstrikeSaveManager::CheckSeen("intro-airstrike"));
    // Still one message after a load, a clear and a failed save: the condition is reported once,
    // not at each attempt.
    EXPECT_EQ(log.Count("no usable data folder"), 1);
}

INSTANTIATE_TEST_SUITE_P(Folders, AirstrikeUnusableFolderTest,
                         ::testing::Values(UnusableFolderCase{"Empty", ""},
                                           UnusableFolderCase{"Relative", "relative-data"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace tz
