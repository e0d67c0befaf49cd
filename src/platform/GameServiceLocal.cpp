/*
 * Applies unlocks, scores and sign-ins to members in memory and saves them as one snapshot. Calls
 * queue tasks in `pending`; Pump() runs them, and a task that changes something calls Write(),
 * which during a pump only sets a flag so that one real Write() follows at the end. That one
 * copies the members into a GameServiceState and passes it to the writer, whose thread runs
 * Commit(); without a writer Commit() runs at once. Read() fills the members from the constructor,
 * before a state is handed over.
 */
#include "platform/GameServiceLocal.h"

#include "engine/base/Log.h"
#include "platform/SqliteHandles.h"
#include "platform/cloud_save/CloudSave.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

constexpr const char* schemaSql =
    "CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY);"
    "CREATE TABLE IF NOT EXISTS scores(board TEXT PRIMARY KEY, best INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS state(name TEXT PRIMARY KEY, value TEXT NOT NULL);";
constexpr const char* signedInName = "signed_in";

} // namespace

GameServiceLocal::GameServiceLocal(std::string storePath, bool commitOnWriter)
    : path(std::move(storePath)), store(path)
{
    if (commitOnWriter && !path.empty()) {
        // The writer only touches the store once a state is handed over, so the read below has it alone.
        writer = std::make_unique<GameServiceWriter>(
            [this](const GameServiceState& state) { return Commit(state); });
        reportTo = writer.get();
    }
    // Needs the writer in place: after a damaged store Read() ends in Write(), which hands the
    // recovered state over.
    Read();
}

GameServiceLocal::~GameServiceLocal()
{
    // Logs the reports while the writer still exists. Tasks still in `pending` are not run, so
    // only changes already applied are committed.
    Flush();
    writer.reset();
}

std::unique_ptr<GameServiceLocal> GameServiceLocal::Open(const std::string& dataFolder)
{
    return std::make_unique<GameServiceLocal>(
        (std::filesystem::path(dataFolder) / "gameservice.db").string());
}

void GameServiceLocal::UnlockAchievement(const std::string& platformId)
{
    // Sign-in is checked when the call is made, not when the task runs, so a sign-out before the
    // next Pump() does not cancel a queued unlock.
    if (!signedIn) {
        engine::Log::Info("Game service: not signed in, achievement " + platformId + " stays locked");
        return;
    }
    pending.emplace_back([this, platformId] {
        if (unlocked.insert(platformId).second) {
            engine::Log::Info("Game service: achievement " + platformId + " unlocked");
            Write();
        }
    });
}

bool GameServiceLocal::IsAchievementUnlocked(const std::string& platformId) const
{
    return unlocked.count(platformId) > 0;
}

void GameServiceLocal::ShowAchievementsOverlay()
{
    engine::Log::Info("Game service: no achievements overlay on this device (" +
                      std::to_string(unlocked.size()) + " unlocked)");
}

void GameServiceLocal::SubmitScore(Leaderboard board, std::int64_t score)
{
    std::string boardId = LeaderboardId(board);
    if (!signedIn) {
        engine::Log::Info("Game service: not signed in, score " + std::to_string(score) + " not posted to " +
                          boardId);
        return;
    }
    pending.emplace_back([this, boardId, score] {
        auto it = best.find(boardId);
        // The first post counts whatever its value; after that only a higher one does. With a best
        // of 120, posts of 90 or 120 write nothing and 121 replaces it.
        if (it == best.end() || score > it->second) {
            best[boardId] = score;
            Write();
        }
    });
}

std::optional<std::int64_t> GameServiceLocal::BestScore(Leaderboard board) const
{
    auto it = best.find(LeaderboardId(board));
    if (it == best.end()) {
        return std::nullopt;
    }
    return it->second;
}

void GameServiceLocal::SignIn(bool autoCloudLoad)
{
    pending.emplace_back([this, autoCloudLoad] {
        if (!signedIn) {
            signedIn = true;
            Write();
        }
        engine::Log::Info("Game service: signed in");
        if (autoCloudLoad) {
            CloudSave::Get().Load();
        }
        // Raised last, so listeners already see the signed-in state and the cloud load has been
        // asked for. Work they start here lands in `pending` for the next frame.
        signInEnded.Raise(signedIn);
    });
}

void GameServiceLocal::SignOut()
{
    if (signedIn) {
        signedIn = false;
        Write();
    }
    engine::Log::Info("Game service: signed out");
}

void GameServiceLocal::Pump()
{
    if (writer) {
        LogReports();
        // A state whose commit failed is tried again each frame until the disk takes it.
        writer->Retry();
    }
    // Work started while this runs waits for the next frame.
    std::vector<std::function<void()>> due;
    // The swap also keeps the loop below valid: a task that queues more work would otherwise grow
    // the vector being iterated.
    due.swap(pending);
    // The changes of one pump (a drop's score and the achievements it unlocked) go into one commit.
    pumping = true;
    for (auto& task : due) {
        task();
    }
    // Cleared before the Write() below, which would otherwise only set the flag again and commit
    // nothing.
    pumping = false;
    if (changedInPump) {
        changedInPump = false;
        Write();
    }
}

void GameServiceLocal::Read()
{
    // With no file the defaults stand (signed in, nothing unlocked), and the file is first created
    // by a commit.
    if (path.empty() || !StoreFiles::Get().Exists(path)) {
        return;
    }
    std::string cause;
    {
        SqliteConnection& connection = store.Get(SQLITE_OPEN_READWRITE);
        SqliteRest rest(connection);
        if (!connection.Ok()) {
            cause = connection.Message();
        } else {
            SqliteStatement check(connection.Db(), "PRAGMA quick_check;");
            // quick_check answers with the single row "ok" for a sound file; other text describes
            // the damage.
            if (!check.Ok() || sqlite3_step(check.Get()) != SQLITE_ROW ||
                SqliteStatement::ColumnText(check.Get(), 0) != "ok") {
                cause = "the file is damaged";
            }
            // Whatever is still readable is kept, even from a damaged file.
            auto readRows = [&](const char* sql, auto&& takeRow) {
                SqliteStatement rows(connection.Db(), sql);
                if (!rows.Ok()) {
                    cause = connection.Message();
                    return;
                }
                int rc;
                while ((rc = sqlite3_step(rows.Get())) == SQLITE_ROW) {
                    // A row with wrong types is skipped and the reading goes on, but the cause it
                    // leaves still gets the file replaced below.
                    if (!takeRow(rows.Get())) {
                        cause = "a row has the wrong types";
                    }
                }
                if (rc != SQLITE_DONE) {
                    cause = connection.Message();
                }
            };
            readRows("SELECT id FROM achievements;", [&](sqlite3_stmt* row) {
                if (!SqliteStatement::IsText(row, 0)) {
                    return false;
                }
                unlocked.insert(SqliteStatement::ColumnText(row, 0));
                return true;
            });
            readRows("SELECT board, best FROM scores;", [&](sqlite3_stmt* row) {
                if (!SqliteStatement::IsText(row, 0) || !SqliteStatement::IsInt(row, 1)) {
                    return false;
                }
                best[SqliteStatement::ColumnText(row, 0)] = sqlite3_column_int64(row, 1);
                return true;
            });
            readRows("SELECT name, value FROM state;", [&](sqlite3_stmt* row) {
                if (!SqliteStatement::IsText(row, 0) || !SqliteStatement::IsText(row, 1)) {
                    return false;
                }
                if (SqliteStatement::ColumnText(row, 0) == signedInName) {
                    // Only "0" means signed out; without this row the default of signed in stays.
                    signedIn = SqliteStatement::ColumnText(row, 1) != "0";
                }
                return true;
            });
        }
    }
    if (!cause.empty()) {
        // The statements ended with the scope above, so the connection can close before its file
        // is moved. The Write() below then puts what was read into a new file.
        store.Close();
        std::string aside = SqliteConnection::SetAside(path);
        engine::Log::Error("Game service store \"" + path + "\" could not be read (" + cause +
                           "); moved to \"" + aside + "\" and started again from what was readable");
        Write();
    }
}

bool GameServiceLocal::Flush()
{
    // Without a writer the commits have already run on this thread, so `failing` tells how the
    // last one went. With a writer that flag belongs to its thread and is not read here.
    if (!writer) {
        return !failing;
    }
    const bool written = writer->Wait();
    LogReports();
    return written;
}

void GameServiceLocal::LogReports()
{
    for (const std::string& line : writer->TakeReports()) {
        engine::Log::Error(line);
    }
}

void GameServiceLocal::Write()
{
    if (path.empty()) {
        return;
    }
    if (pumping) {
        changedInPump = true;
        return;
    }
    // A copy, so the writer's thread never reads the live members while the game changes them.
    GameServiceState state{unlocked, best, signedIn};
    if (writer) {
        writer->Hand(std::move(state));
        return;
    }
    Commit(state);
}

// Replaces all rows instead of updating single ones, so the store matches `state` exactly. The
// deletes and inserts share one transaction: a failure on the way leaves the previous contents in
// place.
bool GameServiceLocal::Commit(const GameServiceState& state)
{
    // A failing disk is reported once, not on every change.
    auto report = [this](const std::string& message) {
        if (!failing) {
            std::string line = "Game service store \"" + path + "\" could not be written: " + message;
            if (reportTo) {
                reportTo->Report(std::move(line));
            } else {
                engine::Log::Error(line);
            }
        }
        failing = true;
    };
    SqliteConnection& connection = store.Get(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    SqliteRest rest(connection);
    if (connection.Ok()) {
        connection.PrepareWrites();
    }
    // IMMEDIATE takes the write lock up front, so a store locked elsewhere fails here, before a
    // row is deleted and with nothing to roll back.
    if (!connection.Ok() || !connection.Exec("BEGIN IMMEDIATE;")) {
        report(connection.Message());
        return false;
    }
    auto fail = [&] {
        // Read before the ROLLBACK, whose own result would replace the connection's error text.
        std::string message = connection.Message();
        connection.Exec("ROLLBACK;");
        report(message);
    };
    if (!connection.Exec(schemaSql) || !connection.Exec("DELETE FROM achievements;") ||
        !connection.Exec("DELETE FROM scores;") || !connection.Exec("DELETE FROM state;")) {
        fail();
        return false;
    }
    // Prepared only after the schema ran, because SQLite looks up the tables when it prepares a
    // statement.
    SqliteStatement* insertAchievementKept = connection.Kept("INSERT INTO achievements(id) VALUES(?);");
    SqliteStatement* insertScoreKept = connection.Kept("INSERT INTO scores(board, best) VALUES(?, ?);");
    SqliteStatement* insertStateKept = connection.Kept("INSERT INTO state(name, value) VALUES(?, ?);");
    if (!insertAchievementKept || !insertScoreKept || !insertStateKept) {
        fail();
        return false;
    }
    SqliteStatement& insertAchievement = *insertAchievementKept;
    SqliteStatement& insertScore = *insertScoreKept;
    SqliteStatement& insertState = *insertStateKept;
    bool written = std::all_of(state.unlocked.begin(), state.unlocked.end(), [&](const std::string& id) {
        insertAchievement.Text(1, id);
        return insertAchievement.Run();
    });
    for (const auto& [board, score] : state.best) {
        insertScore.Text(1, board);
        insertScore.Int(2, score);
        // After one failed insert `written` stays false, so no later insert runs and the COMMIT
        // below is skipped for a rollback.
        written = written && insertScore.Run();
    }
    insertState.Text(1, signedInName);
    insertState.Text(2, state.signedIn ? "1" : "0");
    written = written && insertState.Run();
    if (!written || !connection.Exec("COMMIT;")) {
        fail();
        return false;
    }
    // Ends the run of failures, so the next one is reported again: three failed commits, a good
    // one and another failure give two error lines, not four.
    failing = false;
    return true;
}

} // namespace platform
