#pragma once
// A key-value store of string and integer values kept in one SQLite file. Changes live in memory until
// Save() writes them in one transaction, so a run that ends without Save leaves the file as it was.
//
// The file is never replaced: if it cannot be used (not a database, a foreign or damaged schema, locked
// by another process, unwritable folder) Open reports why, naming the file, and the store carries on in
// memory only; Save then fails with the same kind of message and the file stays untouched.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace platform {

// Why a store file is not in use.
enum class PrefsProblem {
    None,
    Damaged,   // not a database, or a database that fails its integrity check
    Locked,    // another process holds it longer than the wait allows
    Foreign,   // a database of another program
    Unusable,  // folder or file cannot be created, opened or written
};

struct PrefsResult {
    bool ok = true;
    std::string message;  // empty when ok, unless a damaged file was moved aside
    PrefsProblem problem = PrefsProblem::None;
    std::filesystem::path keptAs;  // where a damaged file was moved to
    explicit operator bool() const { return ok; }
};

class PreferenceStore {
  public:
    PreferenceStore() = default;
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Closes any open file (unsaved changes are dropped), then opens `file`, creating it and its folder
    // when missing, and loads its values. `busyTimeoutMs` is how long to wait for another process's lock.
    PrefsResult Open(const std::filesystem::path& file, int busyTimeoutMs = 250);
    // Open for the game's own store: a damaged file is moved aside (kept beside it as
    // "<name>.damaged-<YYYYMMDD-HHMMSS>", never deleted) and a fresh store is started, logged once as a
    // warning naming both files. A lock is waited for up to `busyTimeoutMs`. Any other failure, or a
    // damaged file that cannot be moved, is returned (not logged) with a message saying that progress
    // is not being saved, for the caller to show once.
    PrefsResult OpenRepairing(const std::filesystem::path& file, int busyTimeoutMs = 3000);
    // Opens an existing `file` for reading only: nothing is created, repaired or written, and Save fails.
    PrefsResult OpenReadOnly(const std::filesystem::path& file);
    // Drops unsaved changes and releases the file.
    void Close();

    bool IsOpen() const { return _db != nullptr; }
    const std::filesystem::path& File() const { return _file; }

    void SetString(const std::string& key, const std::string& value);
    // The string under `key`, or `fallback` when the key is missing or holds an integer.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    // The integer under `key`, or `fallback` when the key is missing, holds a string or an integer that
    // does not fit an int (written by another tool).
    int GetInt(const std::string& key, int fallback = 0) const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every change since the last successful Save in one transaction. On failure nothing is
    // written, the changes stay pending for a later Save, and the message names the file.
    PrefsResult Save();
    bool HasUnsavedChanges() const { return _clearAll || !_dirty.empty(); }
    // Saves that failed since Open, and the message of the last one: a run ends by saying so.
    int FailedSaves() const { return _failedSaves; }
    const std::string& LastSaveError() const { return _lastSaveError; }

  private:
    using Value = std::variant<std::int64_t, std::string>;

    PrefsResult Fail(std::string message);
    PrefsResult FailSave(std::string message);
    PrefsResult OpenQuietly(const std::filesystem::path& file, int busyTimeoutMs);
    PrefsResult Load();
    void MarkDirty(const std::string& key);

    sqlite3* _db = nullptr;
    std::filesystem::path _file;
    std::string _openError;  // why the file is not in use, for Save's message
    std::map<std::string, Value> _values;
    std::set<std::string> _dirty;
    bool _clearAll = false;
    int _failedSaves = 0;
    std::string _lastSaveError;
};

}  // namespace platform
