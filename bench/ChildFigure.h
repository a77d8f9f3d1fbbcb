#pragma once
// A figure measured in a forked child, so that nothing the measurement allocates, and nothing
// this process holds already, counts for or against it (peak memory above all).

#include <sys/wait.h>
#include <unistd.h>

namespace bench {

// The value `measure` gives in a child process; -1 when the child cannot hand it back.
template <class Measure>
double InChild(Measure&& measure) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const double value = measure();
        const ssize_t written = write(fds[1], &value, sizeof value);
        _exit(written == sizeof value ? 0 : 1);
    }
    close(fds[1]);
    double value = -1;
    if (pid < 0 || read(fds[0], &value, sizeof value) != sizeof value) value = -1;
    close(fds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return value;
}

}  // namespace bench
