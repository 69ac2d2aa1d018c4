/*
 * Chooses, keeps and applies the eight-byte DES key of the saves. PassWord() settles the key from
 * the settings, then the key file, then the device identifier, brings settings and key file in
 * line with the outcome, and caches it in one static ChosenKey. KnownPassWords() starts from that
 * and adds older candidates, so text enciphered under a replaced key can still be tried.
 * EncryptDES and DecryptDES keep no state: both pass the caller's password through KeyOf, so only
 * its first eight bytes count.
 */
#include "foundation/DesCode.h"

#include "engine/core/Log.h"
#include "engine/crypto/Des.h"
#include "engine/json/Json.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/Settings.h"
#include "engine/storage/TwinFile.h"

#include <filesystem>
#include <regex>
#include <system_error>

namespace zk {
namespace {

// The UTF-8 bytes of the first 8 characters; nothing when there are fewer, or when they are not
// 8 bytes (DES takes exactly 8).
std::optional<std::string_view> KeyOf(std::string_view password) {
    // Steps by the length each lead byte announces, so characters are counted, not bytes. Eight
    // characters in eight bytes must each be one byte: seven ASCII letters and an é are 8
    // characters but 9 bytes, and are refused.
    std::size_t bytes = 0;
    int characters = 0;
    while (bytes < password.size() && characters < 8) {
        const auto lead = static_cast<unsigned char>(password[bytes]);
        bytes += lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        ++characters;
    }
    if (characters < 8 || bytes != 8) return std::nullopt;
    return password.substr(0, 8);
}

constexpr std::size_t kKeptKeys = 8;  // the stored key and the ones it replaced

// Adds `key` unless it cannot encipher or a key with the same 8 bytes is already there.
void AddKey(std::vector<std::string>& keys, std::string key) {
    auto eight = KeyOf(key);
    if (!eight) return;
    // Listed keys have passed KeyOf, so each has eight bytes to compare; "abcdefgh1" and
    // "abcdefgh2" count as the same key. `eight` is a view into `key`, so the move must wait until
    // after this loop.
    for (const std::string& k : keys)
        if (k.compare(0, 8, *eight) == 0) return;
    keys.push_back(std::move(key));
}

std::filesystem::path KeyFile() { return engine::DataFolder::Get() / DesCode::kKeyFileName; }

std::string DeviceKey() { return engine::DeviceId::Get().substr(0, 8); }

// Both copies of the key file, in order: {"Keys":["stored", "replaced", ...]}.
std::vector<std::string> KeysInKeyFile() {
    std::vector<std::string> keys;
    // A copy that does not parse or has no "Keys" array is skipped and the other still counts;
    // AddKey folds keys found in both into one.
    for (const std::string& text : engine::ReadTwinFile(KeyFile())) {
        auto parsed = engine::json::Parse(text);
        const engine::json::Value* list = parsed ? engine::json::Find(*parsed, "Keys") : nullptr;
        if (!list || !list->is_array()) continue;
        for (const auto& key : *list)
            if (key.is_string()) AddKey(keys, key.get<std::string>());
    }
    return keys;
}

void WriteKeyFile(const std::vector<std::string>& keys) {
    engine::json::Value list = engine::json::Value::array();
    for (const std::string& key : keys) list.push_back(key);
    engine::json::Value doc = engine::json::Value::object();
    doc["Keys"] = std::move(list);
    std::string error;
    if (!engine::WriteTwinFile(KeyFile(), engine::json::Write(doc), &error))
        engine::Log::Error(std::string(DesCode::kKeyFileName) + " not written: " + error);
}

// Settings files set aside as damaged may still name the key; read as text, since they may not parse.
std::vector<std::string> KeysInSetAsideSettings() {
    static const std::regex kKey(R"re("(KeyString|DeviceId)"\s*:\s*"((?:[^"\\]|\\.)*)")re");
    std::vector<std::string> keys;
    std::error_code ec;
    const std::string prefix = std::string(engine::Settings::kFileName) + ".bad";
    for (std::filesystem::directory_iterator it(engine::DataFolder::Get(), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(prefix, 0) != 0) continue;
        auto text = engine::ReadWholeFile(it->path(), nullptr, engine::Settings::kMaxFileBytes);
        if (!text) continue;
        for (std::sregex_iterator m(text->begin(), text->end(), kKey), none; m != none; ++m) {
            auto value = engine::json::Parse("\"" + (*m)[2].str() + "\"");
            if (value && value->is_string()) keys.push_back(value->get<std::string>().substr(0, 8));
        }
    }
    return keys;
}

struct ChosenKey {
    std::uint64_t settings = 0;  // the Settings generation it was chosen for
    std::filesystem::path keyFile;
    std::string stored;
    std::string key;
};

// Saves ask for the key on every write; the files are only looked at when the stored key changes.
ChosenKey& Chosen() {
    static ChosenKey chosen;
    return chosen;
}

}  // namespace

bool DesCode::CanEncipher(std::string_view password) { return KeyOf(password).has_value(); }

std::string DesCode::PassWord() {
    engine::Settings& settings = engine::Settings::Instance();
    const std::string stored = settings.GetString(kPasswordKey);
    ChosenKey& chosen = Chosen();
    const std::filesystem::path keyFile = KeyFile();
    // The cached key holds only while the Settings generation, the key file's path and the stored
    // text are all unchanged; an empty key means none has been chosen yet.
    if (!chosen.key.empty() && chosen.settings == settings.Generation() && chosen.keyFile == keyFile &&
        chosen.stored == stored)
        return chosen.key;

    if (chosen.settings != settings.Generation()) {
        engine::RemoveLeftoverTemps(keyFile);  // left by a write cut short by a crash
        engine::RemoveLeftoverTemps(engine::TwinBackupName(keyFile));
    }
    const std::vector<std::string> kept = KeysInKeyFile();
    std::string key = stored;
    if (stored.empty() && !kept.empty()) {
        // The key in force is written first, so the front one is the latest; KeysInKeyFile() has
        // already dropped those that cannot encipher.
        key = kept.front();
        engine::Log::Warning(std::string(kPasswordKey) + " was missing from the settings; restored from " + kKeyFileName);
    } else if (stored.empty()) {
        engine::Log::Info("key in null.");
        key = DeviceKey();
    } else if (!CanEncipher(stored)) {
        key = DeviceKey();
        engine::Log::Warning(std::string("stored ") + kPasswordKey +
                             " cannot encipher (its first 8 characters are not 8 single-byte characters); "
                             "replaced by the device key");
    }
    if (key != stored) settings.SetString(kPasswordKey, key);

    // The key in force goes first and the others keep their order: with A, B kept and C now
    // stored, the file becomes C, A, B. Past eight keys the last ones fall off, and an unchanged
    // list costs no write.
    std::vector<std::string> keys;
    AddKey(keys, key);
    for (const std::string& k : kept) AddKey(keys, k);
    if (keys.size() > kKeptKeys) keys.resize(kKeptKeys);
    if (keys != kept) WriteKeyFile(keys);
    // The stored text is read again because SetString may just have replaced it; caching the old
    // text would make the next call miss.
    chosen = {settings.Generation(), keyFile, settings.GetString(kPasswordKey), key};
    return key;
}

std::vector<std::string> DesCode::KnownPassWords() {
    std::vector<std::string> keys;
    // PassWord() must run first, as it may rewrite the key file read on the next line.
    AddKey(keys, PassWord());
    for (std::string& k : KeysInKeyFile()) AddKey(keys, std::move(k));
    AddKey(keys, DeviceKey());
    for (std::string& k : KeysInSetAsideSettings()) AddKey(keys, std::move(k));
    return keys;
}

std::optional<std::string> DesCode::EncryptDES(std::string_view encryptString, std::string_view password) {
    auto key = KeyOf(password);
    if (!key) return std::nullopt;
    return engine::crypto::DesCbcEncryptBase64(encryptString, *key, kIv);
}

std::optional<std::string> DesCode::DecryptDES(std::string_view decryptString, std::string_view password) {
    auto key = KeyOf(password);
    if (!key) return std::nullopt;
    return engine::crypto::DesCbcDecryptBase64(decryptString, *key, kIv);
}

}  // namespace zk
