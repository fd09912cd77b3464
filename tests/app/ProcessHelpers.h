// Helpers of the tests that start the program as a process of its own: spawn
// with a chosen environment and output file, wait for its end or for a file.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace quorvik::test {

// Runs `argv` with `env` (null: this process's), standard output and error to
// `logPath`; returns the pid, or -1.
inline pid_t spawn(const std::vector<std::string>& arguments, const std::vector<std::string>* env,
            const std::string& logPath) {
    std::vector<std::string> args = arguments;
    std::vector<std::string> envCopy = env != nullptr ? *env : std::vector<std::string>{};
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : envCopy) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    ::posix_spawn_file_actions_init(&files);
    ::posix_spawn_file_actions_addopen(&files, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, args[0].c_str(), &files, nullptr, argv.data(),
                                      env != nullptr ? envp.data() : environ);
    ::posix_spawn_file_actions_destroy(&files);
    return spawned == 0 ? pid : -1;
}

// The exit status of `pid`, 128 + signal when killed, -1 when still running after `ms`.
inline int waitForExit(pid_t pid, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < until);
    return -1;
}

// A program started with an environment of its own still reads the sanitizer
// options (suppressions of system libraries' leaks) the test itself runs with.
inline void addSanitizerOptions(std::vector<std::string>& env) {
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
}

// Tries `attempt` every 50 ms until it succeeds or `ms` have passed: a
// program's socket file appears a moment before it answers on it.
template <class Attempt>
bool retryFor(int ms, Attempt attempt) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!attempt()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

inline bool waitForFile(const std::string& path, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        if (::access(path.c_str(), F_OK) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace quorvik::test
