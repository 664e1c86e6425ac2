/*
 * Starts a program with a changed environment, collects its output in a temporary file and waits
 * for it with a time limit. The constructor spawns the process, and Wait polls until it ends or
 * kills it at the deadline, then reads the file back. m_ended means that no process is left to
 * signal or reap. A failed start sets it too, so Signal, Wait and the destructor then leave m_pid
 * alone.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

Child::Child(const std::vector<std::string>& args, const ChildEnvironment& env)
{
    // A name in env replaces the inherited variable. One without a value removes it, since it is
    // filtered out here and not added below.
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (!env.contains(name))
            vars.push_back(entry);
    }
    for (const auto& [name, value] : env)
        if (value)
            vars.push_back(name + "=" + *value);

    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& v : vars)
        envp.push_back(v.data());
    envp.push_back(nullptr);

    char outputPath[] = "/tmp/bp-e2e-output-XXXXXX";
    const int fd = mkstemp(outputPath);
    if (fd < 0) {
        m_startError = std::string("cannot make an output file: ") + std::strerror(errno);
        m_ended = true;
        return;
    }
    m_outputPath = outputPath;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fd, STDERR_FILENO);
    // posix_spawn does not search PATH, so the first argument has to be a path. It returns the
    // error number instead of setting errno.
    const int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fd);
    if (spawned != 0) {
        m_startError = std::string("cannot start ") + argv[0] + ": " + std::strerror(spawned);
        m_ended = true;
    }
}

Child::~Child()
{
    if (!m_ended) {
        kill(m_pid, SIGKILL);
        int status = 0;
        // Reaps the killed child so that no zombie stays behind, and tries again when a signal
        // interrupts the wait.
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (!m_outputPath.empty())
        std::remove(m_outputPath.c_str());
}

void Child::Signal(int signal) const
{
    if (!m_ended)
        kill(m_pid, signal);
}

ChildResult Child::Wait(double timeoutSeconds)
{
    ChildResult result;
    result.output = m_startError;
    if (!m_ended) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        int status = 0;
        for (;;) {
            // With WNOHANG this gives 0 while the child still runs, and the loop looks again after
            // 10 ms.
            const pid_t done = waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid || (done < 0 && errno != EINTR))
                break;
            if (std::chrono::steady_clock::now() > deadline) {
                result.timedOut = true;
                kill(m_pid, SIGKILL);
                while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
                }
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        m_ended = true;
        // A child that was killed has no exit code to report, so the field is left as it was.
        if (!result.timedOut && WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
    }
    if (!m_outputPath.empty()) {
        std::ifstream in(m_outputPath);
        std::ostringstream text;
        text << in.rdbuf();
        result.output += text.str();
    }
    return result;
}

ChildResult RunChild(const std::vector<std::string>& args, const ChildEnvironment& env, double timeoutSeconds)
{
    return Child(args, env).Wait(timeoutSeconds);
}
