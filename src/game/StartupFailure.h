#pragma once

#include "platform/base/Context.h"

#include <string>
#include <vector>

// Start-up problems that make running the game pointless (a shipped table
// that is missing or malformed). The intro reports them here and asks the
// device to quit; the application reads them after its frame loop ends,
// prints the message and exits with a non-zero status:
//
//     if (const StartupFailure* failure = StartupFailure::Find(); failure && failure->HasFailed()) {
//         std::cerr << failure->Message();
//         return failure->ExitCode();
//     }
class StartupFailure {
public:
    static StartupFailure& Instance() { return Context::Current().Get<StartupFailure>(); }
    // Null when nothing was ever reported (no object is created).
    static const StartupFailure* Find() { return Context::Current().Find<StartupFailure>(); }

    // Records the problems (each one line), logs them and asks the device
    // to quit.
    void Report(const std::string& summary, const std::vector<std::string>& problems);

    bool HasFailed() const { return m_failed; }
    // The summary, then one problem per line, ending with a newline.
    const std::string& Message() const { return m_message; }
    const std::vector<std::string>& Problems() const { return m_problems; }
    int ExitCode() const { return m_failed ? EXIT_CODE : 0; }

    static constexpr int EXIT_CODE = 1;

private:
    bool m_failed = false;
    std::string m_message;
    std::vector<std::string> m_problems;
};
