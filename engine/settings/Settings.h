#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

// Stored settings: text and integer values by key, kept in memory and written to durable
// storage by Save(). One store is current for the whole program; tests install an in-memory one.
class Settings {
public:
    virtual ~Settings() = default;

    // The current store; a program installs one at start (the desktop a FileSettings), a test an
    // in-memory one; asking when none is installed stops the program with a message naming it.
    static Settings& Current();
    // Installs `store` (null: none) as the current one and returns the previous (may be null).
    static std::unique_ptr<Settings> Install(std::unique_ptr<Settings> store);

    // A key stored with the other kind, or absent, reads as `fallback`.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the values to storage; false (with an error in the log) when that failed.
    virtual bool Save() = 0;

protected:
    using Value = std::variant<std::string, int>;
    std::map<std::string, Value> values_;
};

} // namespace engine
