/*
 * Declares a preference store whose contents last only as long as the object: getters, setters and
 * deletes all work on one ordered map, and a new instance starts empty.
 */
#pragma once

#include "platform/Prefs.h"

#include <map>
#include <variant>

// Preferences held in memory only; tests use it for a fresh device.
class MemoryPrefs : public Prefs {
public:
    int GetInt(const std::string& key, int defaultValue = 0) override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

private:
    // The variant's active type records which setter wrote last; getters check it before
    // answering.
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> m_values;
};
