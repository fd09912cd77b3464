// One running copy: claims across processes, a later launch reaching the
// running copy, a crashed copy's leftovers, the request lines on the socket,
// and the folder and file names.
#include "app/startup/SingleInstance.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// environ is declared here so posix_spawn can hand this process's environment to the helper.
extern char** environ;

namespace quorvik {
namespace {

using namespace std::chrono_literals;
using Claim = SingleInstance::Claim;

// The in-process copies and the helper processes share this name, so they look for the same lock
// and socket files.
constexpr const char* kName = "QuorvikTest";

// The helper program as a child process with its standard output on a pipe.
class Helper {
public:
    // Runs the helper with folder, name and mode as its arguments and its standard output on the
    // pipe's write end. The parent closes that end, so reads see end of file once the child is
    // gone. If the pipe fails, both fields stay -1 and started() is false.
    Helper(const std::string& folder, const std::string& name, const char* mode) {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv{const_cast<char*>(QUORVIK_INSTANCE_HELPER), const_cast<char*>(folder.c_str()),
                                const_cast<char*>(name.c_str()), const_cast<char*>(mode), nullptr};
        // A failed spawn sets m_pid back to -1 but still keeps the read end, which the destructor
        // closes.
        if (posix_spawn(&m_pid, QUORVIK_INSTANCE_HELPER, &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        m_out = out[0];
    }
    // A helper not yet reaped by wait or crash is killed and reaped here, so no child outlives the
    // test. Once reaped, its pid is never signalled again.
    ~Helper() {
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0) ::close(m_out);
    }

    bool started() const { return m_pid > 0; }

    // The next line it prints; empty optional after `timeout` or at its end.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout = 5s) {
        // Bytes after the first line break stay in m_buffer for the next call, so a read that
        // brings several lines hands them out one per call.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (auto end = m_buffer.find('\n'); end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd fd{m_out, POLLIN, 0};
            // After a poll timeout or an interrupted poll the loop goes around again. There the
            // recomputed time left ends it once the deadline has passed.
            if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[256];
            const ssize_t got = ::read(m_out, chunk, sizeof(chunk));
            // End of file or a read error ends the wait, and any bytes left in the buffer without
            // a line break are never returned.
            if (got <= 0) return std::nullopt;
            m_buffer.append(chunk, static_cast<std::size_t>(got));
        }
    }

    // Its exit code; -1 when it did not end within `timeout` or was killed.
    int wait(std::chrono::milliseconds timeout = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            // WNOHANG makes each check return at once, so the loop polls every 5 ms until the
            // deadline. A child ended by a signal reports -1, the same as a timeout.
            const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                m_reaped = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(5ms);
        }
        return -1;
    }

    // SIGKILL gives the helper no chance to clean up, so its socket file stays behind.
    void crash() {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_reaped = true;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    bool m_reaped = false;
    std::string m_buffer;
};

// Requests as the main window would receive them, from the listening thread.
class Received {
public:
    // The handler runs on the listening thread, so each push happens under the mutex and wakes any
    // pending waitFor.
    SingleInstance::Handler handler() {
        return [this](InstanceRequest request) {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request);
            m_changed.notify_all();
        };
    }
    // Waits until `count` requests have come (or 5 s) and returns them all.
    std::vector<InstanceRequest> waitFor(std::size_t count) {
        // Returns a copy of everything received, even when fewer than count requests came within 5
        // s, so a failing comparison prints what did arrive. waitFor(0) returns at once.
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, 5s, [&] { return m_requests.size() >= count; });
        return m_requests;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<InstanceRequest> m_requests;
};

class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quorvik-instance-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        // m_folder ends with a slash; expected paths in the tests below are built as m_folder
        // followed by a file name.
        m_folder = std::string(pattern) + "/";
    }
    void TearDown() override { std::system(("rm -rf '" + m_folder + "'").c_str()); }

    // Writes raw bytes to the running copy's socket, as a foreign client would.
    bool sendRaw(const std::string& socketPath, const std::string& bytes, bool keepOpen = false) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
        // MSG_NOSIGNAL turns a send to a closed peer into a failed send instead of a SIGPIPE that
        // would end the test process.
        bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                  ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
        // A kept connection stays open until the fixture is destroyed, so the running copy sees a
        // client that never finishes its line.
        if (keepOpen && ok) {
            m_openClients.push_back(fd);
            return true;
        }
        ::close(fd);
        return ok;
    }

    std::string m_folder;
    std::vector<int> m_openClients;

    // Runs after TearDown, so held connections are closed only after the folder has been removed.
    ~SingleInstanceTest() override {
        for (int fd : m_openClients) ::close(fd);
    }
};

TEST_F(SingleInstanceTest, SecondLaunchAsksTheRunningCopyToShowItselfAndEndsWithZero) {
    SingleInstance first(kName, m_folder);
    ASSERT_EQ(first.claim(), Claim::Only);
    Received received;
    ASSERT_TRUE(first.listen(received.handler()));

    Helper second(m_folder, kName, "second");
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.wait(), 0);
    // waitFor gives the listening thread up to 5 s, since the helper can end before its request
    // has been handled.
    EXPECT_EQ(received.waitFor(1), std::vector<InstanceRequest>{InstanceRequest::Show});
}

TEST_F(SingleInstanceTest, RunningCopyInAnotherProcessReceivesEveryRequestInOrder) {
    Helper first(m_folder, kName, "first");
    ASSERT_TRUE(first.started());
    // Waiting for "ready" orders everything below after the helper's start-up; the claim and the
    // requests rely on it.
    ASSERT_EQ(first.readLine(), "ready");

    SingleInstance later(kName, m_folder);
    EXPECT_EQ(later.claim(), Claim::AnotherRunning);
    EXPECT_TRUE(later.sendRequest(InstanceRequest::Show));
    // Each request is matched against the helper's echoed line before the next one is sent, so the
    // order is checked one step at a time.
    EXPECT_EQ(first.readLine(), "show");
    EXPECT_TRUE(later.sendRequest(InstanceRequest::Language));
    EXPECT_EQ(first.readLine(), "language");
    // Exit makes the helper end with code 0, which frees its claim for the second claim on the
    // same object below.
    EXPECT_TRUE(later.sendRequest(InstanceRequest::Exit));
    EXPECT_EQ(first.readLine(), "exit");
    EXPECT_EQ(first.wait(), 0);

    // Once it has ended, the next launch is the running copy.
    EXPECT_EQ(later.claim(), Claim::Only);
}

TEST_F(SingleInstanceTest, CrashedCopyDoesNotBlockTheNextStart) {
    Helper crashed(m_folder, kName, "first");
    ASSERT_TRUE(crashed.started());
    ASSERT_EQ(crashed.readLine(), "ready");
    crashed.crash();

    SingleInstance next(kName, m_folder);
    struct stat st {};
    // lstat rather than stat, so the check looks at the socket file itself.
    ASSERT_EQ(::lstat(next.socketPath().c_str(), &st), 0) << "the crashed copy should have left its socket";
    // A socket file with no listener refuses the connection, so sendRequest reports failure.
    EXPECT_FALSE(next.sendRequest(InstanceRequest::Show)) << "nobody listens on a stale socket";

    // The dead process's claim does not outlive it, so this claim succeeds and listen takes over
    // the stale socket path.
    ASSERT_EQ(next.claim(), Claim::Only);
    Received received;
    ASSERT_TRUE(next.listen(received.handler()));
    Helper second(m_folder, kName, "second");
    EXPECT_EQ(second.wait(), 0);
    EXPECT_EQ(received.waitFor(1), std::vector<InstanceRequest>{InstanceRequest::Show});
}

// A launch that finds the socket file is heard: the file never stands at its
// path before the running copy listens on it. A request sent the moment the
// file appears is answered, start after start.
TEST_F(SingleInstanceTest, SocketFileAppearsOnlyOnceItIsListenedOn) {
    // probe never claims; it only derives the path and sends, acting as a later launch in every
    // round.
    const SingleInstance probe(kName, m_folder);
    int refused = 0;
    // The 2000 rounds give the launch thread many chances to find the file between bind and
    // listen, if it ever appeared that early.
    for (int round = 0; round < 2000; ++round) {
        SingleInstance copy(kName, m_folder);
        ASSERT_EQ(copy.claim(), Claim::Only);
        bool heard = false;
        std::thread launch([&] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            // Busy-waits with no sleep, so the request goes out as close as possible to the moment
            // the file appears. After 5 s the thread gives up and heard stays false, counting as
            // refused.
            while (::access(probe.socketPath().c_str(), F_OK) != 0)
                if (std::chrono::steady_clock::now() > until) return;
            // heard is read only after join, which orders this write before that read.
            heard = probe.sendRequest(InstanceRequest::Language);
        });
        // listen runs while the thread probes. The copy is destroyed at the end of each round,
        // which removes its socket, so the next round starts with no file.
        const bool listening = copy.listen([](InstanceRequest) {});
        launch.join();
        ASSERT_TRUE(listening);
        if (!heard) ++refused;
    }
    EXPECT_EQ(refused, 0);
}

TEST_F(SingleInstanceTest, SecondLaunchWhileTheFirstIsStillStartingEndsQuietly) {
    SingleInstance first(kName, m_folder);
    ASSERT_EQ(first.claim(), Claim::Only);  // claimed, not listening yet
    Helper second(m_folder, kName, "second");
    // A launch that finds the claim taken but no one listening still ends with code 0.
    EXPECT_EQ(second.wait(), 0);
}

TEST_F(SingleInstanceTest, SocketLinesMapToRequests) {
    SingleInstance first(kName, m_folder);
    ASSERT_EQ(first.claim(), Claim::Only);
    Received received;
    ASSERT_TRUE(first.listen(received.handler()));

    // A client holding a connection open without a line break keeps no one else out.
    ASSERT_TRUE(sendRaw(first.socketPath(), "sho", true));
    // One connection carries three lines; the carriage return before the break after "language" is
    // accepted.
    ASSERT_TRUE(sendRaw(first.socketPath(), "show\nlanguage\r\nexit\n"));
    const std::vector<InstanceRequest> lines{InstanceRequest::Show, InstanceRequest::Language,
                                             InstanceRequest::Exit};
    EXPECT_EQ(received.waitFor(lines.size()), lines);

    // Lines are matched exactly and case-sensitively. Upper case, an unknown word, an empty line
    // and a known word with trailing text all map to nothing.
    ASSERT_TRUE(sendRaw(first.socketPath(), "SHOW\nquit\n\nexit now\n"));           // none of these
    // Over-long input drops everything on that connection, so the "show" after the 5000 bytes is
    // not delivered either.
    ASSERT_TRUE(sendRaw(first.socketPath(), std::string(5000, 'x') + "\nshow\n"));  // junk: dropped whole
    // A final line that ends because the client closes the connection still counts.
    ASSERT_TRUE(sendRaw(first.socketPath(), "language"));  // last line without its break
    std::vector<InstanceRequest> expected = lines;
    expected.push_back(InstanceRequest::Language);
    EXPECT_EQ(received.waitFor(expected.size()), expected);
    // The pause gives any late, wrongly accepted request time to arrive before the final check.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(received.waitFor(0), expected);
}

TEST_F(SingleInstanceTest, StaleFilesAreReplacedButOtherFilesAreLeftAlone) {
    SingleInstance probe(kName, m_folder);
    // Socket files nobody listens on, as a crash leaves them: at the known
    // path, and under the name a copy binds before it listens.
    for (const std::string& path : {probe.socketPath(), probe.socketPath() + ".new"}) {
        // Binding without listening and then closing leaves a socket file at the path that refuses
        // connections.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
    }
    struct stat st {};
    {
        SingleInstance first(kName, m_folder);
        ASSERT_EQ(first.claim(), Claim::Only);
        Received received;
        ASSERT_TRUE(first.listen(received.handler()));
        // The request is heard only if listen replaced the stale file at the known path.
        EXPECT_TRUE(probe.sendRequest(InstanceRequest::Show));
        EXPECT_EQ(received.waitFor(1).size(), 1u);
        // The stale file under the bind name did not survive listening either.
        EXPECT_NE(::lstat((probe.socketPath() + ".new").c_str(), &st), 0);
    }
    // Ending removes the socket.
    EXPECT_NE(::lstat(probe.socketPath().c_str(), &st), 0);

    // A regular file where the socket goes is not deleted.
    {
        FILE* file = std::fopen(probe.socketPath().c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("keep", file);
        std::fclose(file);
    }
    SingleInstance first(kName, m_folder);
    ASSERT_EQ(first.claim(), Claim::Only);
    // listen fails rather than delete a file that is not a socket; the empty handler never runs.
    EXPECT_FALSE(first.listen({}));
    ASSERT_EQ(::lstat(probe.socketPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST_F(SingleInstanceTest, ClaimsInOneProcessExcludeEachOther) {
    SingleInstance a(kName, m_folder);
    SingleInstance b(kName, m_folder);
    SingleInstance other("AnotherDevice", m_folder);
    EXPECT_EQ(a.claim(), Claim::Only);
    // Two objects in one process exclude each other, so the claim holds between objects of the
    // same process and not only between processes.
    EXPECT_EQ(b.claim(), Claim::AnotherRunning);
    EXPECT_EQ(other.claim(), Claim::Only) << "another device name is another program";
    // A copy whose claim returned AnotherRunning cannot listen.
    EXPECT_FALSE(b.listen({})) << "only the claimed copy listens";
}

TEST_F(SingleInstanceTest, FolderModes) {
    // A missing folder is made private; an existing one keeps its mode.
    SingleInstance fresh(kName, m_folder + "fresh");
    EXPECT_EQ(fresh.claim(), Claim::Only);
    struct stat st {};
    ASSERT_EQ(::stat((m_folder + "fresh").c_str(), &st), 0);
    // Only the permission bits are compared: owner only.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    ASSERT_EQ(::chmod(m_folder.c_str(), 0750), 0);
    SingleInstance existing(kName, m_folder);
    EXPECT_EQ(existing.claim(), Claim::Only);
    ASSERT_EQ(::stat(m_folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0750u);
    ASSERT_EQ(::stat(existing.lockPath().c_str(), &st), 0);
    // Only the group and other bits are checked; the owner's bits of the lock file are not
    // compared.
    EXPECT_EQ(st.st_mode & 0077, 0u) << "the lock file is the user's alone";
}

TEST_F(SingleInstanceTest, FileNames) {
    struct Case {
        const char* name;
        std::string deviceName;
        std::string expectedStem;  // empty: a hashed name
    };
    // "/" becomes "_" so the files stay in the folder, and ".." gets a leading "_" so it is not
    // the parent folder's name. The 300-character name is replaced by a hash.
    const std::vector<Case> cases = {
        {"plain", "Quorvik", "Quorvik"},
        {"slash made safe", "A/B", "A_B"},
        {"parent folder name", "..", "_.."},
        {"long name hashed", std::string(300, 'n'), ""},
    };
    for (const Case& c : cases) {
        SingleInstance instance(c.deviceName, m_folder);
        const std::string lock = instance.lockPath();
        const std::string sock = instance.socketPath();
        ASSERT_EQ(lock.rfind(m_folder, 0), 0u) << c.name;
        // No slash after the folder prefix shows the lock file sits directly in the folder,
        // whatever the name holds.
        EXPECT_EQ(lock.find('/', m_folder.size()), std::string::npos) << c.name;
        // The socket path must fit sun_path with room for its terminating null; the hashed long
        // name has to meet this too.
        EXPECT_LT(sock.size(), sizeof(sockaddr_un{}.sun_path)) << c.name;
        if (!c.expectedStem.empty()) {
            EXPECT_EQ(lock, m_folder + c.expectedStem + ".lock") << c.name;
            EXPECT_EQ(sock, m_folder + c.expectedStem + ".sock") << c.name;
        }
        // Claim and listen succeed for every row, so each derived name is a usable file.
        EXPECT_EQ(instance.claim(), Claim::Only) << c.name;
        Received received;
        EXPECT_TRUE(instance.listen(received.handler())) << c.name;
    }
    // The same long name always finds the same files.
    EXPECT_EQ(SingleInstance(std::string(300, 'n'), m_folder).socketPath(),
              SingleInstance(std::string(300, 'n'), m_folder).socketPath());
    // One more character gives another socket path, so the hash depends on the whole name.
    EXPECT_NE(SingleInstance(std::string(300, 'n'), m_folder).socketPath(),
              SingleInstance(std::string(301, 'n'), m_folder).socketPath());
}

TEST_F(SingleInstanceTest, RuntimeFolder) {
    // Both values are copied into strings, since getenv's pointer need not stay valid across the
    // setenv calls below.
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedValue = saved ? saved : "";
    const char* savedTmp = std::getenv("TMPDIR");
    const std::string savedTmpValue = savedTmp ? savedTmp : "";

    ::setenv("XDG_RUNTIME_DIR", m_folder.c_str(), 1);
    // A set XDG_RUNTIME_DIR naming an existing folder is returned as given.
    EXPECT_EQ(SingleInstance::runtimeFolder(), m_folder);

    // Without a runtime folder: a private folder with the user id in the temp folder.
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("TMPDIR", m_folder.c_str(), 1);
    // For example, TMPDIR "/tmp/t/" and user id 1000 give "/tmp/t/quorvik-1000/".
    const std::string expected = m_folder + "quorvik-" + std::to_string(::geteuid()) + "/";
    EXPECT_EQ(SingleInstance::runtimeFolder(), expected);
    struct stat st {};
    ASSERT_EQ(::stat(expected.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Without a folder argument, the instance puts its files in runtimeFolder().
    SingleInstance fallback(kName);
    EXPECT_EQ(fallback.lockPath(), expected + kName + ".lock");
    EXPECT_EQ(fallback.claim(), Claim::Only);

    // A runtime variable naming no folder is not used.
    ::setenv("XDG_RUNTIME_DIR", (m_folder + "missing").c_str(), 1);
    // A variable naming no folder is ignored and the TMPDIR fallback is used again.
    EXPECT_EQ(SingleInstance::runtimeFolder(), expected);

    // A file where the private folder goes: no folder, and the claim says so.
    ::unsetenv("XDG_RUNTIME_DIR");
    const std::string blocked = m_folder + "blocked";
    ASSERT_EQ(::mkdir(blocked.c_str(), 0700), 0);
    ::setenv("TMPDIR", blocked.c_str(), 1);
    FILE* file = std::fopen((blocked + "/quorvik-" + std::to_string(::geteuid())).c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // A regular file at the private folder's path makes runtimeFolder return an empty string.
    EXPECT_EQ(SingleInstance::runtimeFolder(), "");
    // With no folder, claim reports Unavailable rather than Only or AnotherRunning.
    EXPECT_EQ(SingleInstance(kName).claim(), Claim::Unavailable);

    // Puts both variables back as they were before the test, set or unset.
    if (saved)
        ::setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    if (savedTmp)
        ::setenv("TMPDIR", savedTmpValue.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

}  // namespace
}  // namespace quorvik
