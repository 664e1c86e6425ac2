#pragma once

#include <string>
#include <string_view>

// Why changes are not reaching storage right now.
enum class StorageProblem {
    None,
    ReadOnly, // the data folder or the store cannot be written
    Full,     // the disk is full
    Failed,   // any other write error
    NotAFile, // something other than a file stands where the store belongs
    // The web page's copy of the data folder in the browser's storage:
    BrowserRefused, // the browser keeps no data for the page (none, blocked, failing)
    BrowserFull,    // the browser's storage quota is used up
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

    // While held, neither the end of a frame nor a save point commits: the
    // changes of a turn that spans frames wait until the turn lets go and
    // then land in the store together, so a process killed in between
    // finds the previous turn whole rather than half of the next one.
    // Holds nest; every HoldCommits is matched by one ReleaseCommits.
    void HoldCommits() { ++m_holds; }
    void ReleaseCommits()
    {
        if (m_holds > 0)
            --m_holds;
    }
    bool CommitsHeld() const { return m_holds > 0; }

    // What the player must be told about the storage behind the store.
    virtual StorageProblem WriteProblem() const { return StorageProblem::None; }
    // Where the store's file is itself a copy (the web page keeps it in
    // memory and writes it on to the browser's storage), the trouble of
    // that further step, as the platform last found it.
    void SetBackingProblem(StorageProblem problem) { m_backing = problem; }
    StorageProblem BackingProblem() const { return m_backing; }
    // The one trouble to tell: the store's own first, then the backing's.
    StorageProblem Problem() const
    {
        const StorageProblem own = WriteProblem();
        return own != StorageProblem::None ? own : m_backing;
    }
    // The store found at start-up read but could not be written as it was
    // (damaged), and was rebuilt from every row that still read;
    // DamagedCopy() names where the damaged file was moved.
    virtual bool Repaired() const { return false; }
    virtual const std::string& DamagedCopy() const;
    // The store found at start-up could not be read and a fresh one was
    // started; UnreadableCopy() names where the old one was moved (empty
    // when it could not be moved).
    virtual bool FoundUnreadable() const { return false; }
    virtual const std::string& UnreadableCopy() const;

private:
    int m_holds = 0;
    StorageProblem m_backing = StorageProblem::None;
};
