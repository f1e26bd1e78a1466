/*
 * Keeps preferences in a map in memory and mirrors them to one SQLite table. Open and
 * OpenRepairing go through OpenQuietly, which checks the file step by step and then calls Load to
 * fill _values; OpenReadOnly takes a shorter path to the same Load. Setters and deletes change
 * _values and note the key in _dirty or set _clearAll, and Save replays those notes in one
 * transaction. A failed open leaves _db null and its reason in _openError, which Save repeats.
 */
#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/prefs/DataDirectory.h"

namespace platform {
namespace {

// The value column has no declared type, so SQLite stores what was bound without converting it:
// the integer 42 comes back as SQLITE_INTEGER and the string "42" as SQLITE_TEXT. Load relies on
// this to pick the right alternative of Value.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// Owns one prepared statement; every value reaches SQLite through bound parameters.
class Statement {
  public:
    // A failed prepare leaves _stmt null and keeps the code for PrepareCode. Finalizing a null
    // statement does nothing, so the destructor needs no check.
    Statement(sqlite3* db, const char* sql) { _rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return _rc == SQLITE_OK && _stmt; }
    int PrepareCode() const { return _rc; }
    sqlite3_stmt* get() const { return _stmt; }

    // Parameter indexes start at 1, while the column indexes used in Load start at 0.
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call, and
    // the explicit size keeps embedded zero bytes.
    void BindText(int index, const std::string& text) {
        sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void BindInt(int index, std::int64_t value) { sqlite3_bind_int64(_stmt, index, value); }
    int Step() { return sqlite3_step(_stmt); }
    // Runs a statement that returns no rows and makes it ready to be bound again.
    int Run() {
        int rc = sqlite3_step(_stmt);
        // Without the reset the statement could not be bound for the next key and would still
        // count as running at COMMIT. The result of the step is already held in rc.
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

  private:
    sqlite3_stmt* _stmt = nullptr;
    int _rc = SQLITE_ERROR;
};

// Runs a single statement to its end and discards any rows. SQLITE_DONE is turned into SQLITE_OK,
// so callers compare against one success code.
int Exec(sqlite3* db, const char* sql) {
    Statement stmt(db, sql);
    if (!stmt.Prepared()) return stmt.PrepareCode();
    int rc;
    while ((rc = stmt.Step()) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The low byte of an extended result code is the primary code: 517 (SQLITE_BUSY_SNAPSHOT) & 0xff
// is 5, SQLITE_BUSY. The choice matters beyond the message, because OpenRepairing moves a file
// aside for Damaged and for no other problem.
PrefsProblem Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return PrefsProblem::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return PrefsProblem::Locked;
        default:
            return PrefsProblem::Unusable;
    }
}

// "prefs.sqlite.damaged-20261224-153000", with "-2", "-3"... when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path aside = file;
    aside += std::string(".damaged-") + stamp;
    std::error_code ec;
    // An error in exists counts as "not there" and ends the loop; the rename that follows then
    // reports the trouble.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = file;
        aside += std::string(".damaged-") + stamp + "-" + std::to_string(n);
    }
    return aside;
}

// What went wrong, in words a player or a support mail can use.
std::string Describe(sqlite3* db, int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
            return "is not a preference database (damaged or a different kind of file)";
        case SQLITE_CORRUPT:
            return "is damaged";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "is locked by another process";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return "cannot be opened for writing";
        case SQLITE_FULL:
            return "cannot be written: the disk is full";
        default:
            break;
    }
    // Without a connection there is no error text to ask for, so the generic text of the code is
    // used.
    return std::string("cannot be used (") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ")";
}

}  // namespace

// Does not save: changes made since the last successful Save are dropped.
PreferenceStore::~PreferenceStore() {
    Close();
}

PrefsResult PreferenceStore::Fail(std::string message) {
    Log::Error(message);
    return {false, std::move(message), PrefsProblem::Unusable, {}};
}

PrefsResult PreferenceStore::FailSave(std::string message) {
    ++_failedSaves;
    // Copied before the message is moved into Fail.
    _lastSaveError = message;
    return Fail(std::move(message));
}

// _file and the failed-save record stay, so they can still be read after closing; OpenQuietly
// resets them. Calling it with nothing open is harmless.
void PreferenceStore::Close() {
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
    _values.clear();
    _dirty.clear();
    _clearAll = false;
    _openError.clear();
}

PrefsResult PreferenceStore::Open(const std::filesystem::path& file, int busyTimeoutMs) {
    // OpenQuietly itself logs nothing about a refusal, which leaves each caller to decide: Open
    // logs it, OpenRepairing hands it back for the caller to show.
    PrefsResult result = OpenQuietly(file, busyTimeoutMs);
    if (!result) Log::Error(result.message);
    return result;
}

PrefsResult PreferenceStore::OpenRepairing(const std::filesystem::path& file, int busyTimeoutMs) {
    PrefsResult result = OpenQuietly(file, busyTimeoutMs);
    // Rewrites the message of the current result but keeps its ok flag and problem, so the caller
    // still sees, for example, Locked.
    auto notSaving = [&](const std::string& why) {
        result.message =
            "Preference store '" + file.string() + "' " + why + "; progress is not being saved in this run";
        return result;
    };
    if (result) return result;
    // A locked file is in use, not broken, so it is left in place. The wait is cut to three
    // characters: 3000 ms gives "3.000000" and is shown as "3.0 s".
    if (result.problem == PrefsProblem::Locked)
        return notSaving(_openError + " (waited " + std::to_string(busyTimeoutMs / 1000.0).substr(0, 3) +
                         " s)");
    if (result.problem != PrefsProblem::Damaged) return notSaving(_openError);

    // Kept, never deleted: what it still holds may be rescued by hand.
    const std::string why = _openError;
    // Close empties _openError, which is why the reason was copied first. The file must also be
    // released before it is renamed.
    Close();
    std::filesystem::path aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) return notSaving(why + " and cannot be moved aside (" + ec.message() + ")");
    // The old name is now free, so this creates an empty store there. A second failure is final;
    // there is no further repair attempt.
    result = OpenQuietly(file, busyTimeoutMs);
    if (!result) return notSaving(_openError);
    result.keptAs = aside;
    result.message = "Preference store '" + file.string() + "' " + why + "; it was kept as '" +
                     aside.string() + "' and a fresh store was started";
    Log::Warning(result.message);
    return result;
}

PrefsResult PreferenceStore::OpenQuietly(const std::filesystem::path& file, int busyTimeoutMs) {
    Close();
    // Set before any check, so that a later Save can name the file even when this open is refused.
    _file = file;
    _failedSaves = 0;
    _lastSaveError.clear();
    const std::string name = file.string();
    // May run while a Statement in an inner block is still alive. sqlite3_close_v2 allows that:
    // the connection is released once the last statement is finalized.
    auto refuse = [&](const std::string& why, PrefsProblem problem) {
        if (_db) sqlite3_close_v2(_db);
        _db = nullptr;
        _openError = why;
        return PrefsResult{false,
                           "Preference store '" + name + "' " + why +
                               "; it was left untouched and preferences are kept in memory only",
                           problem,
                           {}};
    };

    std::string dirError;
    // A bare file name such as "prefs.sqlite" has no parent path, so there is no folder to create.
    if (file.has_parent_path() && !DataDirectory::Ensure(file.parent_path(), dirError))
        return refuse("cannot be created: " + dirError, PrefsProblem::Unusable);
    std::error_code ec;
    // A missing file passes this test and is created below; a directory of that name is refused.
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
        return refuse("is not a regular file", PrefsProblem::Unusable);

    // SQLite reads the file lazily, so opening a damaged one can succeed here and fail at the
    // check below. A failed open may still leave a handle in _db, which refuse closes.
    int rc = sqlite3_open_v2(name.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return refuse(Describe(_db, rc), Classify(rc));
    sqlite3_extended_result_codes(_db, 1);
    // Set before the first statement, so the wait also covers the check and the load.
    sqlite3_busy_timeout(_db, busyTimeoutMs);

    // Reading the whole (small) file up front finds a damaged one before anything is written to it.
    {
        Statement check(_db, "PRAGMA quick_check");
        if (!check.Prepared())
            return refuse(Describe(_db, check.PrepareCode()), Classify(check.PrepareCode()));
        rc = check.Step();
        if (rc != SQLITE_ROW) return refuse(Describe(_db, rc), Classify(rc));
        const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
        // A sound database gives the single row "ok", and so does a new, empty one. Otherwise the
        // first row describes a problem and goes into the message.
        if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok")
            return refuse(std::string("is damaged (") + (verdict ? (const char*)verdict : "?") + ")",
                          PrefsProblem::Damaged);
    }

    bool hasPrefs = false;
    bool hasOthers = false;
    {
        // A new file has no tables, leaves both flags false and gets the prefs table below. Other
        // tables beside prefs are accepted, since hasOthers counts only when prefs is missing.
        Statement tables(_db, "SELECT name FROM sqlite_master WHERE type = 'table'");
        if (!tables.Prepared())
            return refuse(Describe(_db, tables.PrepareCode()), Classify(tables.PrepareCode()));
        while ((rc = tables.Step()) == SQLITE_ROW) {
            std::string table = reinterpret_cast<const char*>(sqlite3_column_text(tables.get(), 0));
            (table == "prefs" ? hasPrefs : hasOthers) = true;
        }
        if (rc != SQLITE_DONE) return refuse(Describe(_db, rc), Classify(rc));
    }
    if (!hasPrefs) {
        // A database that holds other tables belongs to some other program: adding ours would be
        // writing into a file that is not ours.
        if (hasOthers)
            return refuse("is a database of another program (it has no preference table)",
                          PrefsProblem::Foreign);
        rc = Exec(_db, kCreateTable);
        if (rc != SQLITE_OK) return refuse(Describe(_db, rc), Classify(rc));
    }

    PrefsResult loaded = Load();
    if (!loaded) return refuse(loaded.message, loaded.problem);
    return {};
}

// Without SQLITE_OPEN_CREATE a missing file is not created. There is no integrity check and no
// table creation; a file without a usable prefs table fails in Load instead.
PrefsResult PreferenceStore::OpenReadOnly(const std::filesystem::path& file) {
    Close();
    _file = file;
    const std::string name = file.string();
    auto refuse = [&](const std::string& why) {
        // Must come before the assignment, because Close clears _openError.
        Close();
        _openError = why;
        return Fail("Preference store '" + name + "' " + why);
    };
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return refuse("does not exist (nothing was saved there yet)");
    if (!std::filesystem::is_regular_file(file, ec)) return refuse("is not a regular file");
    int rc = sqlite3_open_v2(name.c_str(), &_db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) return refuse(Describe(_db, rc));
    sqlite3_extended_result_codes(_db, 1);
    PrefsResult loaded = Load();
    if (!loaded) return refuse(loaded.message);
    return {};
}

// Expects _values to be empty and _db to be open. Its messages are fragments such as "is damaged",
// which the callers put after the file name.
PrefsResult PreferenceStore::Load() {
    Statement rows(_db, "SELECT key, value FROM prefs");
    if (!rows.Prepared())
        return {false,
                "has a damaged preference table (" + std::string(sqlite3_errmsg(_db)) + ")",
                PrefsProblem::Damaged,
                {}};
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) continue;
        // The length comes from SQLite rather than from a terminating zero, so text with embedded
        // zero bytes loads whole.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0)),
                        static_cast<size_t>(sqlite3_column_bytes(rows.get(), 0)));
        switch (sqlite3_column_type(rows.get(), 1)) {
            case SQLITE_INTEGER:
                _values[key] = static_cast<std::int64_t>(sqlite3_column_int64(rows.get(), 1));
                break;
            case SQLITE_TEXT:
                _values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1)),
                                           static_cast<size_t>(sqlite3_column_bytes(rows.get(), 1)));
                break;
            default:
                // Left in the file as it is; only a change of this key would replace it.
                Log::Warning("Preference store '" + _file.string() + "': key '" + key +
                             "' holds neither text nor an integer and is ignored");
                break;
        }
    }
    if (rc != SQLITE_DONE) {
        // A read that breaks off halfway must not leave part of the preferences looking like all
        // of them.
        _values.clear();
        return {false, Describe(_db, rc), Classify(rc), {}};
    }
    return {};
}

void PreferenceStore::MarkDirty(const std::string& key) {
    _dirty.insert(key);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
    MarkDirty(key);
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    return fallback;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    _values[key] = static_cast<std::int64_t>(value);
    MarkDirty(key);
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    const auto* number = std::get_if<std::int64_t>(&it->second);
    // The file can hold 64-bit integers. A stored 3000000000 exceeds the int maximum of 2147483647
    // and gives the fallback instead of a wrapped number.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(*number);
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return _values.count(key) != 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    // The key stays in _dirty without a value, which Save reads as "delete this row". Deleting a
    // key that is not in memory causes no write.
    if (_values.erase(key) != 0) MarkDirty(key);
}

void PreferenceStore::DeleteAll() {
    _values.clear();
    // Earlier changes are covered by clearing the whole table. Keys set afterwards become dirty
    // again: DeleteAll, SetInt("a", 1), Save empties the table and then writes "a".
    _dirty.clear();
    _clearAll = true;
}

PrefsResult PreferenceStore::Save() {
    const std::string name = _file.string();
    // Tested before looking for changes, so without an open file Save fails even when nothing is
    // pending.
    if (!_db) {
        if (_file.empty()) return FailSave("Preferences cannot be saved: no preference file is open");
        return FailSave("Preferences cannot be saved: preference store '" + name + "' " + _openError +
                        "; changes are kept in memory only");
    }
    if (!HasUnsavedChanges()) return {};

    // Leaves _dirty and _clearAll as they are, so the next Save tries the same changes again.
    auto failed = [&](int rc) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return FailSave("Preferences cannot be saved to '" + name + "': the file " + Describe(_db, rc) +
                        "; changes are kept in memory");
    };

    // IMMEDIATE takes the write lock at the start, so another writer shows up here and not halfway
    // through the changes.
    int rc = Exec(_db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return failed(rc);
    // Has to precede the upserts, or it would delete the values set after DeleteAll.
    if (_clearAll && (rc = Exec(_db, "DELETE FROM prefs")) != SQLITE_OK) return failed(rc);

    Statement upsert(_db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
    Statement remove(_db, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert.Prepared()) return failed(upsert.PrepareCode());
    if (!remove.Prepared()) return failed(remove.PrepareCode());
    // _dirty holds keys, not values, so a key set three times is written once with its latest
    // value. A key set and deleted before any Save deletes no row, which SQLite does not treat as
    // an error.
    for (const std::string& key : _dirty) {
        auto it = _values.find(key);
        if (it == _values.end()) {
            remove.BindText(1, key);
            rc = remove.Run();
        } else {
            upsert.BindText(1, key);
            if (const auto* number = std::get_if<std::int64_t>(&it->second))
                upsert.BindInt(2, *number);
            else
                upsert.BindText(2, std::get<std::string>(it->second));
            rc = upsert.Run();
        }
        if (rc != SQLITE_OK) return failed(rc);
    }
    rc = Exec(_db, "COMMIT");
    if (rc != SQLITE_OK) return failed(rc);

    // Forgotten only once COMMIT has succeeded; clearing earlier would lose the changes on a
    // failure.
    _dirty.clear();
    _clearAll = false;
    return {};
}

}  // namespace platform
