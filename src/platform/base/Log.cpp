/*
 * Sends each line to stderr, to an optional file and to a bounded list in memory. Info and Error
 * both go through Write, which shares one LogState with the readers and setters under a single
 * mutex, so lines from several threads do not mix.
 */
#include "platform/base/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace {

struct LogState {
    std::mutex mutex;
    std::deque<Log::Line> lines;
    std::FILE* file = nullptr;
    bool echo = true;
};

LogState& State()
{
    // Built on first use, so code that logs during static initialisation elsewhere finds it ready.
    static LogState state;
    return state;
}

constexpr std::size_t kMaxKeptLines = 4096;

void Write(Log::Level level, std::string_view text)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const char* tag = level == Log::Level::Error ? "E" : "I";
    if (s.echo)
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
        // Flushed after each line, so a process that dies keeps what it had logged.
        std::fflush(s.file);
    }
    s.lines.push_back({ level, std::string(text) });
    if (s.lines.size() > kMaxKeptLines)
        s.lines.pop_front();
}

} // namespace

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

std::vector<Log::Line> Log::Lines()
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return { s.lines.begin(), s.lines.end() };
}

void Log::ClearLines()
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

// Takes no lock here: Count does, and a std::mutex must not be locked twice by one thread.
bool Log::Contains(std::string_view fragment) { return Count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int Log::Count(std::string_view fragment)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int n = 0;
    for (const Line& line : s.lines)
        if (line.text.find(fragment) != std::string::npos)
            ++n;
    return n;
}

void Log::SetFile(const std::string& path)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file)
        std::fclose(s.file);
    // A failed fopen gives null, which turns file output off as an empty path does.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetEcho(bool echo)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}
