#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

// Runs a program with a changed environment and collects what it printed
// (stdout and stderr together).
struct ChildResult {
    int exitCode = -1; // -1 when it did not exit normally
    bool timedOut = false; // still running at the deadline, and killed
    std::string output;
};

using ChildEnvironment = std::map<std::string, std::optional<std::string>>;

// A program running in the background. Killed when the object goes if it
// has not ended by then.
class Child {
public:
    // env: variables to set; a variable mapped to nullopt is removed.
    Child(const std::vector<std::string>& args, const ChildEnvironment& env = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return m_pid; }
    void Signal(int signal) const;
    // Waits for the end, at most timeoutSeconds (then the program is
    // killed and the result says so).
    ChildResult Wait(double timeoutSeconds);

private:
    pid_t m_pid = 0;
    bool m_ended = false;
    std::string m_outputPath;
    std::string m_startError;
};

// Runs a program to its end (or kills it past timeoutSeconds).
ChildResult RunChild(const std::vector<std::string>& args, const ChildEnvironment& env = {}, double timeoutSeconds = 120.0);
