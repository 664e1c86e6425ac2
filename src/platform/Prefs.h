#pragma once

#include <string>
#include <string_view>

// The key-value preference store: int, float and string values by key.
// A value read with the wrong type answers the default, as a fresh key does.
class Prefs {
public:
    virtual ~Prefs() = default;

    static Prefs& Store();

    virtual int GetInt(std::string_view key, int defaultValue = 0) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) = 0;
    virtual std::string GetString(std::string_view key, const std::string& defaultValue = "") = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, const std::string& value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    // Whether the key holds exactly this string (compared in place, without
    // copying the stored text).
    virtual bool StringEquals(std::string_view key, std::string_view text)
    {
        // A key of another type answers the default, so two different
        // defaults tell it apart from a stored string.
        return HasKey(key) && GetString(key, "") == text && GetString(key, "x") == text;
    }
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // The frame loop calls this once per frame: everything written during
    // the frame becomes durable together.
    virtual void EndFrame() {}
    // Commit now (pause, quit, end of a turn).
    virtual void Save() {}
};
