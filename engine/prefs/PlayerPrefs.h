#pragma once
#include <cstdint>
#include <string>

namespace engine {

// The persistent key-value preference store: integer, float and text values by key.
//
// Values live in memory; every Set is visible to the next Get at once, and Save writes the whole
// store to an SQLite database in the persistent data folder in one transaction. Unsaved changes
// are lost when the process ends. A Get of a key holding another kind of value gives the default.
//
// The database is opened on first use. A damaged database file is moved aside (".bad" appended),
// logged, and replaced by a fresh empty store; if the folder cannot be written at all, the store
// keeps working in memory and Save reports the failure in the log and its result.
// Everything here is guarded by one lock; the game calls it from the main thread.
class PlayerPrefs {
public:
    static constexpr const char* FILE_NAME = "PlayerPrefs.sqlite";

    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the store to disk. Returns false (and logs) when it could not be written.
    static bool Save();

    // The database file of the current persistent data folder.
    static std::string FilePath();

    // Forgets the in-memory store (unsaved changes included) and closes the database, as a
    // process restart would; the next call loads the store from disk again.
    static void Unload();
};

} // namespace engine
