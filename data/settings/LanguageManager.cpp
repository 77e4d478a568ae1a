/*
 * Keeps one manager that maps text ids to strings of the current language. The language travels
 * through the preference store: ChangeLanguage writes it there and Init reads it back, then
 * LoadTexts rebuilds the dictionary from the text resource. GetValue and GetValueToFormat look
 * only in that dictionary and return copies, so a language change has no effect on strings already
 * handed out.
 */
#include "data/settings/LanguageManager.h"

#include "data/settings/CsvFileReader.h"
#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"

#include <sstream>
#include <stdexcept>

namespace game {
namespace {

LanguageType FromSystemLanguage(engine::SystemLanguage language) {
    switch (language) {
    case engine::SystemLanguage::Chinese:
    case engine::SystemLanguage::ChineseSimplified: return LanguageType::SimpleChinese;
    case engine::SystemLanguage::ChineseTraditional: return LanguageType::TraditionalChinese;
    default: return LanguageType::English;
    }
}

// Turns a backslash followed by n into a line feed; every other backslash stays, one at the end of
// the text too.
std::string UnescapeLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace

std::unique_ptr<LanguageManager>& LanguageManager::Owner() {
    static std::unique_ptr<LanguageManager> owner;
    return owner;
}

LanguageManager& LanguageManager::Instance() {
    if (LanguageManager* m = _instance.load(std::memory_order_acquire)) return *m;
    std::lock_guard lock(_lock);
    // Checked again under the lock, as another thread may have created the manager in the
    // meantime.
    if (LanguageManager* m = _instance.load(std::memory_order_acquire)) return *m;
    Owner().reset(new LanguageManager());
    _instance.store(Owner().get(), std::memory_order_release);
    Owner()->Init();
    return *Owner();
}

bool LanguageManager::HasInstance() { return _instance.load(std::memory_order_acquire) != nullptr; }

// Ends the references that Instance gave out; the next Instance call builds a new manager and
// loads the texts again.
void LanguageManager::ClearToNull() {
    std::lock_guard lock(_lock);
    _instance.store(nullptr, std::memory_order_release);
    Owner().reset();
}

void LanguageManager::Init() {
    using engine::PlayerPrefs;
    // First start: follow the device's language once; the player's later choice is kept.
    if (!PlayerPrefs::HasKey(PLAYER_PREF_LANGUAGE_FOLLOW_SYSTEM)) {
        PlayerPrefs::SetInt(PLAYER_PREFS_KEY, static_cast<int32_t>(FromSystemLanguage(engine::Application::systemLanguage())));
        PlayerPrefs::SetInt(PLAYER_PREF_LANGUAGE_FOLLOW_SYSTEM, 1);
        PlayerPrefs::Save();
    }
    _curLanguageType = static_cast<LanguageType>(PlayerPrefs::GetInt(PLAYER_PREFS_KEY, static_cast<int32_t>(LanguageType::English)));
    LoadTexts();
}

void LanguageManager::LoadTexts() {
    // Cleared first, so a failed load leaves no text of the former language behind.
    _dictionary.clear();
    std::optional<std::string> bytes = engine::Resources::LoadText(FILE_NAME);
    if (!bytes) throw std::runtime_error(LOAD_FAILED);
    std::istringstream stream(*bytes);
    DataTable table = CsvFileReader::ReadAll(stream, 1);

    // Cell 0 holds the id and the texts start at cell 2: English, number 2, is read from cell 2 +
    // 2 = 4, so its rows need five cells or more.
    const int32_t cell = static_cast<int32_t>(_curLanguageType) + ROW_OFFSET;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const auto& row = table.rows[i];
        // Row numbers as in the file, the header being row 1.
        const std::string where = std::string(FILE_NAME) + " row " + std::to_string(i + 2) + ": ";
        if (row.empty()) throw std::runtime_error(where + "empty line");
        int32_t id = 0;
        try {
            id = ParseInt32(row[0]);
        } catch (const std::exception& e) {
            throw std::runtime_error(where + "text id " + e.what());
        }
        if (cell < 0 || static_cast<size_t>(cell) >= row.size())
            throw std::out_of_range(where + "no text for language " + std::to_string(static_cast<int32_t>(_curLanguageType)));
        // emplace keeps the first entry and reports a repeated id by false.
        if (!_dictionary.emplace(id, UnescapeLineBreaks(row[static_cast<size_t>(cell)])).second)
            throw std::runtime_error(where + "text id " + std::to_string(id) + " appears twice");
    }
}

std::string LanguageManager::GetValue(int32_t key) const {
    auto it = _dictionary.find(key);
    return it == _dictionary.end() ? std::string(NONE_TEXT) : it->second;
}

std::string LanguageManager::GetValueToFormat(int32_t key, const std::vector<std::string>& contents) const {
    auto it = _dictionary.find(key);
    if (it == _dictionary.end()) return NONE_TEXT;
    std::string text = it->second;
    size_t pos = 0;
    for (const std::string& content : contents) {
        size_t at = text.find("%s", pos);
        if (at == std::string::npos) break;
        text.replace(at, 2, content);
        // Continues behind the inserted text: "%s-%s" with "%s" and "b" becomes "%s-b". Spare
        // contents are ignored and spare markers stay.
        pos = at + content.size();
    }
    return text;
}

void LanguageManager::ChangeLanguage(LanguageType languageType) {
    LanguageType previous = _curLanguageType;
    engine::PlayerPrefs::SetInt(PLAYER_PREFS_KEY, static_cast<int32_t>(languageType));
    engine::PlayerPrefs::Save();
    // Init finds the follow-system key already set by the first load, so it keeps the language
    // just stored. It must run before the event, whose handlers can then read the new texts.
    Init();
    if (languageType != previous) OnLanguageChanged.Invoke();
}

} // namespace game
