#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

ChildResult RunChild(const std::vector<std::string>& args, const std::map<std::string, std::optional<std::string>>& env)
{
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
    ChildResult result;
    if (fd < 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fd, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fd);
    if (spawned == 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
    } else {
        result.output = std::string("cannot start ") + argv[0] + ": " + std::strerror(spawned);
    }
    std::ifstream in(outputPath);
    std::ostringstream text;
    text << in.rdbuf();
    result.output += text.str();
    std::remove(outputPath);
    return result;
}
