#pragma once

#include <string>

// The key-value preference store: int, float and string values by key.
// A value read with the wrong type answers the default, as a fresh key does.
class Prefs {
public:
    virtual ~Prefs() = default;

    static Prefs& Store();

    virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // The frame loop calls this once per frame: everything written during
    // the frame becomes durable together.
    virtual void EndFrame() {}
    // Commit now (pause, quit, end of a turn).
    virtual void Save() {}
};
