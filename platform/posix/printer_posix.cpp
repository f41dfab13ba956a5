// Delivery of a finished report on POSIX systems: appended to a file, a
// device or a FIFO, or piped to a command. No delivery waits longer than
// PRINTER_TIMEOUT_MS for its destination, so that a printer that does not take
// the report costs the user a message and a key, never the unsaved edits.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "platform/printer.h"
#include "platform/waiting.h"

namespace {

constexpr int PRINTER_TIMEOUT_MS = 3000;

using Clock = std::chrono::steady_clock;

// Commands still running after their delivery gave up on them; reaped as soon
// as they end, without waiting for them.
std::vector<pid_t> unfinished_commands;

void reap_finished_commands() {
    std::vector<pid_t> running;
    for (pid_t pid : unfinished_commands)
        if (waitpid(pid, nullptr, WNOHANG) == 0) running.push_back(pid);
    unfinished_commands.swap(running);
}

int milliseconds_left(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// The time the program spent stopped (Ctrl-Z) while it waited is not
// counted against the destination.
void attend_between_slices(Clock::time_point& deadline) {
    Clock::time_point before = Clock::now();
    attend_while_waiting();
    deadline += Clock::now() - before;
}

void pause_briefly(Clock::time_point& deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(WAIT_SLICE_MILLISECONDS));
    attend_between_slices(deadline);
}

int slice_left(Clock::time_point deadline) {
    int left = milliseconds_left(deadline);
    return left < WAIT_SLICE_MILLISECONDS ? left : WAIT_SLICE_MILLISECONDS;
}

// Writes everything to a non-blocking descriptor, waiting for it to take the
// bytes until the deadline.
bool write_before(int fd, const std::string& bytes, Clock::time_point& deadline) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        if (milliseconds_left(deadline) == 0) return false;
        pollfd waiting{fd, POLLOUT, 0};
        int ready = poll(&waiting, 1, slice_left(deadline));
        if (ready < 0 && errno != EINTR) return false;
        if (ready <= 0) attend_between_slices(deadline);
    }
    return true;
}

// A FIFO with no reader yet refuses a non-blocking open (ENXIO); a reader
// that comes within the deadline still gets the report.
int open_destination(const std::string& path, Clock::time_point& deadline) {
    for (;;) {
        int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != ENXIO || milliseconds_left(deadline) == 0) return fd;
        pause_briefly(deadline);
    }
}

bool append_to_destination(const std::string& path, const std::string& bytes, Clock::time_point& deadline) {
    int fd = open_destination(path, deadline);
    if (fd < 0) return false;
    bool written = write_before(fd, bytes, deadline);
    return close(fd) == 0 && written;
}

// The child: the report on its standard input, its own output and messages
// ("request id is ...") to /dev/null so that they cannot land on the screen
// behind the presenter's back (a redirection inside the command, as in
// "|cat > roster.txt", still holds), working in the starting directory.
[[noreturn]] void run_command(const std::string& command, int report_fd, const std::string& directory) {
    signal(SIGPIPE, SIG_DFL);
    sigset_t nothing;
    sigemptyset(&nothing);
    sigprocmask(SIG_SETMASK, &nothing, nullptr);
    // Close-on-exec, as the pipe's ends are: only the copies on 0, 1 and 2 reach the command.
    int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (report_fd != STDIN_FILENO) dup2(report_fd, STDIN_FILENO);
    if (quiet >= 0) {
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
    }
    if (chdir(directory.c_str()) == 0) execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

// Whether the command ended with status 0 before the deadline; one still
// running is left to end by itself.
bool command_succeeded(pid_t pid, Clock::time_point& deadline) {
    int status = 0;
    for (;;) {
        pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ended < 0 && errno != EINTR) return false;
        if (milliseconds_left(deadline) == 0) {
            unfinished_commands.push_back(pid);
            return false;
        }
        pause_briefly(deadline);
    }
}

bool pipe_to_command(const std::string& command, const std::string& bytes, Clock::time_point& deadline) {
    if (command.find_first_not_of(" \t") == std::string::npos) return false;
    std::string directory = starting_directory();
    int ends[2];
    if (pipe(ends) != 0) return false;
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    fcntl(ends[1], F_SETFD, FD_CLOEXEC);
    pid_t pid = fork();
    if (pid == 0) {
        close(ends[1]);
        run_command(command, ends[0], directory);
    }
    close(ends[0]);
    if (pid < 0) {
        close(ends[1]);
        return false;
    }
    fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    bool written = write_before(ends[1], bytes, deadline);
    close(ends[1]);
    return command_succeeded(pid, deadline) && written;
}

}  // namespace

// A destination that stops reading makes the write fail instead of ending
// the program with SIGPIPE. SIGCHLD takes its default action meanwhile: a
// program started with it ignored would have its commands' exit statuses
// thrown away, and every command would count as failed.
bool deliver_report(const std::string& destination, const std::string& bytes) {
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(PRINTER_TIMEOUT_MS);
    struct sigaction ignore_broken_pipe {}, default_child {}, previous_pipe {}, previous_child {};
    ignore_broken_pipe.sa_handler = SIG_IGN;
    sigemptyset(&ignore_broken_pipe.sa_mask);
    default_child.sa_handler = SIG_DFL;
    sigemptyset(&default_child.sa_mask);
    sigaction(SIGPIPE, &ignore_broken_pipe, &previous_pipe);
    sigaction(SIGCHLD, &default_child, &previous_child);
    reap_finished_commands();
    bool delivered = destination[0] == '|'
                         ? pipe_to_command(destination.substr(1), bytes, deadline)
                         : append_to_destination(path_from_starting_directory(destination), bytes, deadline);
    sigaction(SIGCHLD, &previous_child, nullptr);
    sigaction(SIGPIPE, &previous_pipe, nullptr);
    return delivered;
}
