/*
 * Holds preferences in a map in memory and mirrors them to an SQLite file. Each public call except
 * Unload and FilePath locks the store and runs Ready, which loads the file on first use or when
 * the persistent data path has changed. Reads and changes then touch the map alone; changes set a
 * dirty flag, and Save rewrites the table when that flag is set. A file judged damaged is moved
 * aside and started afresh, while one that cannot be opened leaves the store in memory only.
 * Helpers taking a Store expect its mutex to be held already.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <variant>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stored kinds; the numbers are written to the database.
enum Kind : int { KindInt = 0, KindFloat = 1, KindString = 2 };
using Value = std::variant<int32_t, float, std::string>;

// The distinction decides what happens to the file: Damaged lets Open move it away, while
// Unavailable (locked or not writable, for example) leaves it untouched.
enum class OpenStatus { Ok, Damaged, Unavailable };

struct Store {
    std::mutex mutex;
    std::map<std::string, Value> values;
    // Null after loading means the file could not be opened: the values then live in memory only,
    // and Save tries to open it again.
    sqlite3* db = nullptr;
    std::string path;   // database file the values belong to
    bool loaded = false;
    bool dirty = false;
};

Store& S() { static Store s; return s; }

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Message(sqlite3* db, int rc) {
    const char* m = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return m ? m : sqlite3_errstr(rc);
}

void Close(Store& s) {
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
}

// Runs one statement without results.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Opens the database, checks that it is intact and holds the expected table (creating it in a new file).
OpenStatus OpenChecked(const std::string& path, sqlite3** out, std::string& error) {
    *out = nullptr;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Reads the message before closing, because its text belongs to the connection. A failed open
    // usually leaves a handle too, so db is closed whenever it is not null.
    auto fail = [&](int code) {
        error = Message(db, code);
        OpenStatus st = IsDamage(code) ? OpenStatus::Damaged : OpenStatus::Unavailable;
        if (db) sqlite3_close_v2(db);
        return st;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 1);

    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    std::string verdict;
    // An intact file yields the single row "ok"; otherwise the first row is kept as the reason.
    // Stepping on to the end lets a read error show up in rc.
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(check, 0);
        if (verdict.empty() && t) verdict = reinterpret_cast<const char*>(t);
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_DONE) return fail(rc);
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        sqlite3_close_v2(db);
        return OpenStatus::Damaged;
    }

    rc = Exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    if (rc != SQLITE_OK) return fail(rc);
    // A table of that name with other columns is not our store.
    sqlite3_stmt* probe = nullptr;
    // Preparing is enough to resolve the column names, so no row is read. A mismatch counts as
    // Damaged, and Open then moves the whole file aside.
    rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs LIMIT 0", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) {
        error = Message(db, rc);
        sqlite3_close_v2(db);
        return OpenStatus::Damaged;
    }
    *out = db;
    return OpenStatus::Ok;
}

// Reads every row into values; rows of an unknown kind or a mismatching value are skipped.
OpenStatus ReadAll(sqlite3* db, std::map<std::string, Value>& values, std::string& error) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &st, nullptr);
    if (rc != SQLITE_OK) { error = Message(db, rc); return IsDamage(rc) ? OpenStatus::Damaged : OpenStatus::Unavailable; }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
        int kind = sqlite3_column_int(st, 1);
        int type = sqlite3_column_type(st, 2);
        bool ok = true;
        if (kind == KindInt && type == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(st, 2);
            // The column is read as 64 bits so that an out-of-range number is caught: 2147483648,
            // one above the int32_t maximum, is skipped rather than wrapped to a negative value.
            ok = v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
            if (ok) values[key] = static_cast<int32_t>(v);
        } else if (kind == KindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values[key] = static_cast<float>(sqlite3_column_double(st, 2));
        } else if (kind == KindString && type == SQLITE_TEXT) {
            const void* p = sqlite3_column_blob(st, 2);
            int n = sqlite3_column_bytes(st, 2);
            values[key] = std::string(p ? static_cast<const char*>(p) : "", static_cast<size_t>(n));
        } else {
            ok = false;
        }
        if (!ok) Log::Warning("PlayerPrefs: skipped the unreadable entry \"" + key + "\"");
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) { error = Message(db, rc); return IsDamage(rc) ? OpenStatus::Damaged : OpenStatus::Unavailable; }
    return OpenStatus::Ok;
}

// Moves a damaged database (and any journal that belongs to it) out of the way.
bool MoveAside(const std::string& path) {
    std::error_code ec;
    // Replaces an earlier .bad file. Removal is the fallback, and false means neither worked, so
    // the old file still blocks the path.
    fs::rename(path, path + ".bad", ec);
    if (ec) {
        fs::remove(path, ec);
        if (ec) return false;
    }
    // Left in place, a journal or write-ahead log of the old file could be applied by SQLite to
    // the fresh database of the same name.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::string side = path + suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, path + ".bad" + suffix, ec);
        if (ec) fs::remove(side, ec);
    }
    return true;
}

// Opens the store's database, replacing a damaged one by a fresh file. When readInto is given, the
// stored values are read into it (left empty for a fresh file).
void Open(Store& s, std::map<std::string, Value>* readInto) {
    std::string error;
    OpenStatus st = OpenChecked(s.path, &s.db, error);
    if (st == OpenStatus::Ok && readInto) {
        st = ReadAll(s.db, *readInto, error);
        if (st != OpenStatus::Ok) { Close(s); readInto->clear(); }
    }
    if (st == OpenStatus::Damaged) {
        if (MoveAside(s.path)) {
            Log::Error("PlayerPrefs: the preference store \"" + s.path + "\" is damaged (" + error +
                       "); it was moved to \"" + s.path + ".bad\" and a fresh store was started");
            st = OpenChecked(s.path, &s.db, error);
        } else {
            error = "damaged and cannot be moved aside: " + error;
            st = OpenStatus::Unavailable;
        }
    }
    if (st != OpenStatus::Ok) {
        Close(s);
        Log::Error("PlayerPrefs: cannot open the preference store \"" + s.path + "\" (" + error +
                   "); settings are kept in memory only");
    }
}

// Makes sure the store of the current persistent data folder is loaded.
Store& Ready() {
    Store& s = S();
    std::string path = PlayerPrefs::FilePath();
    // Compared on each call, so a changed data folder switches stores. The old values are dropped,
    // saved or not.
    if (s.loaded && s.path == path) return s;
    Close(s);
    s.values.clear();
    s.path = path;
    // Set before the attempt and whatever its outcome, so a file that cannot be opened is not
    // retried on every Get.
    s.loaded = true;
    s.dirty = false;
    Open(s, &s.values);
    return s;
}

template <typename T>
T Get(const std::string& key, T def) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Ready();
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

void Set(const std::string& key, Value v) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Ready();
    s.values[key] = std::move(v);
    s.dirty = true;
}

// Replaces the whole table, which is how deleted keys vanish from the file. Because the delete and
// the inserts share a transaction, a failure leaves the earlier rows in place. Needs an open
// database.
bool Write(Store& s, std::string& error) {
    sqlite3* db = s.db;
    int rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) { error = Message(db, rc); return false; }
    sqlite3_stmt* ins = nullptr;
    rc = Exec(db, "DELETE FROM prefs");
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &ins, nullptr);
    for (auto it = s.values.begin(); rc == SQLITE_OK && it != s.values.end(); ++it) {
        const auto& [key, value] = *it;
        // A stepped statement must be reset before it can be bound again; on the first pass this
        // does nothing.
        sqlite3_reset(ins);
        sqlite3_bind_text(ins, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(ins, 2, KindInt);
            sqlite3_bind_int(ins, 3, *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(ins, 2, KindFloat);
            sqlite3_bind_double(ins, 3, static_cast<double>(*f));
        } else {
            const auto& t = std::get<std::string>(value);
            sqlite3_bind_int(ins, 2, KindString);
            sqlite3_bind_text(ins, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
        rc = sqlite3_step(ins);
        // SQLITE_DONE is the success result of an insert, but the loop goes on only while rc is
        // SQLITE_OK.
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) error = Message(db, rc);
    sqlite3_finalize(ins);
    if (rc == SQLITE_OK) {
        rc = Exec(db, "COMMIT");
        if (rc == SQLITE_OK) return true;
        error = Message(db, rc);
    }
    // Also reached after a failed COMMIT, which can leave the transaction open and would make the
    // next BEGIN fail.
    Exec(db, "ROLLBACK");
    return false;
}

} // namespace

std::string PlayerPrefs::FilePath() { return (fs::path(Application::persistentDataPath()) / FILE_NAME).string(); }

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) { return Get<int32_t>(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Set(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Ready();
    return s.values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Ready();
    if (s.values.erase(key)) s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Ready();
    s.values.clear();
    s.dirty = true;
}

bool PlayerPrefs::Save() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Ready();
    // Null instead of the map: the file's rows must not be read over the unsaved values.
    if (!s.db) Open(s, nullptr);   // the folder may have become writable since
    if (!s.db) return false;
    if (!s.dirty) return true;
    std::string error;
    if (!Write(s, error)) {
        Log::Error("PlayerPrefs: cannot save the preference store \"" + s.path + "\" (" + error + ")");
        return false;
    }
    // Reached only after a commit, so a failed save stays dirty and the next one tries again.
    s.dirty = false;
    return true;
}

// Does not go through Ready, so no file is opened merely to be dropped. Clearing loaded makes the
// next call reload, even for the same path.
void PlayerPrefs::Unload() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Close(s);
    s.values.clear();
    s.path.clear();
    s.loaded = false;
    s.dirty = false;
}

} // namespace engine
