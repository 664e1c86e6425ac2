/*
 * Implements the Prefs interface over a sorted map whose entries each hold one int, float or
 * string, and leaves the base class's commit and storage-problem defaults in place.
 */
#pragma once

#include "platform/base/Prefs.h"

#include <map>
#include <variant>

// Preferences held in memory only; tests use it for a fresh device.
class MemoryPrefs : public Prefs {
public:
    int GetInt(std::string_view key, int defaultValue = 0) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) override;
    std::string GetString(std::string_view key, const std::string& defaultValue = "") override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, const std::string& value) override;
    bool HasKey(std::string_view key) override;
    bool StringEquals(std::string_view key, std::string_view text) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

private:
    using Value = std::variant<int, float, std::string>;
    void Put(std::string_view key, Value value);
    // The transparent std::less<> lets a string_view be looked up without building a std::string.
    std::map<std::string, Value, std::less<>> m_values;
};
