#pragma once

#include <string>
#include <string_view>

// Why changes are not reaching storage right now.
enum class StorageProblem {
    None,
    ReadOnly, // the data folder or the store cannot be written
    Full,     // the disk is full
    Failed,   // any other write error
};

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
    // How the stored value reads, for a log line: an integer or a number as
    // written, a text in single quotes, "nothing" for an absent key. A store
    // that keeps values it cannot give back as their own type (an integer
    // row holding a fraction) describes those too.
    virtual std::string Describe(std::string_view key);
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // The frame loop calls this once per frame: everything written during
    // the frame becomes durable together.
    virtual void EndFrame() {}
    // Commit now (pause, quit, end of a turn). Changes that could not be
    // written before are tried again here.
    virtual void Save() {}

    // What the player must be told about the storage behind the store.
    virtual StorageProblem WriteProblem() const { return StorageProblem::None; }
    // The store found at start-up could not be read and a fresh one was
    // started; UnreadableCopy() names where the old one was moved (empty
    // when it could not be moved).
    virtual bool FoundUnreadable() const { return false; }
    virtual const std::string& UnreadableCopy() const;
};
