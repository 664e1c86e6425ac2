// Preloaded into the game by a test (LD_PRELOAD): before each fork() it
// appends to the file named by BP_FORK_WATCH how many threads the process
// has at that moment, one line per fork. A child forked from a process
// with other threads may find a lock held by one of them (the allocator's,
// say) and, having no copy of that thread, wait for it forever.
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static int CountThreads(void)
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    int count = 0;
    for (struct dirent* entry = readdir(tasks); entry; entry = readdir(tasks))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(tasks);
    return count;
}

pid_t fork(void)
{
    pid_t (*real)(void) = (pid_t(*)(void))dlsym(RTLD_NEXT, "fork");
    const char* watch = getenv("BP_FORK_WATCH");
    if (watch) {
        const int fd = open(watch, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) {
            dprintf(fd, "%d\n", CountThreads());
            close(fd);
        }
    }
    return real ? real() : -1;
}
