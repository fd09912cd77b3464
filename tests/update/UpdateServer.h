// A real HTTP or HTTPS server on 127.0.0.1 for the update tests (the Python
// script beside this file), serving files from a folder of its own. The HTTPS
// one has a throw-away certificate made when it starts, which the tests trust
// as their authority.
#pragma once

#include "base/FileIo.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace quorvik::test {

class UpdateServer {
public:
    enum class Scheme { Http, Https };

    explicit UpdateServer(Scheme scheme) : m_scheme(scheme) {
        char pattern[] = "/tmp/quorvik-update-server-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (made == nullptr) return;
        m_folder = made;
        m_root = m_folder + "/root";
        std::filesystem::create_directories(m_root);
        std::vector<std::string> args = {"/usr/bin/env", "python3", QUORVIK_SOURCE_DIR "/tests/update/update_server.py",
                                         m_root, m_folder + "/port"};
        if (scheme == Scheme::Https) {
            const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                                        " -addext subjectAltName=IP:127.0.0.1 -keyout '" + m_folder + "/key.pem' -out '" +
                                        m_folder + "/cert.pem' >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0) return;
            args.push_back(m_folder + "/cert.pem");
            args.push_back(m_folder + "/key.pem");
        }
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            m_pid = -1;
            return;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            if (auto port = readWholeFile(m_folder + "/port")) {
                m_port = std::atoi(port->c_str());
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    ~UpdateServer() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
        std::error_code ignored;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
    }
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    bool running() const { return m_port > 0; }
    std::string base() const {
        return std::string(m_scheme == Scheme::Https ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port);
    }
    std::string url(const std::string& path) const { return base() + path; }
    // The certificate to trust (empty for plain HTTP).
    std::string caFile() const { return m_scheme == Scheme::Https ? m_folder + "/cert.pem" : std::string(); }
    // Puts a file the server serves at "/<name>".
    void serve(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = std::filesystem::path(m_root) / name;
        std::filesystem::create_directories(path.parent_path());
        writeFileAtomically(path.string(), bytes);
    }

    // Takes it away again: the server answers 404.
    void remove(const std::string& name) const {
        std::error_code ignored;
        std::filesystem::remove(std::filesystem::path(m_root) / name, ignored);
    }

private:
    Scheme m_scheme;
    std::string m_folder;
    std::string m_root;
    pid_t m_pid = -1;
    int m_port = 0;
};

// An HTTPS and a plain HTTP server for one test suite: started once before
// its first test, stopped after its last.
struct UpdateServers {
    static void start() {
        https = new UpdateServer(UpdateServer::Scheme::Https);
        http = new UpdateServer(UpdateServer::Scheme::Http);
    }
    static void stop() {
        delete https;
        delete http;
        https = http = nullptr;
    }
    static bool running() { return https != nullptr && http != nullptr && https->running() && http->running(); }
    static inline UpdateServer* https = nullptr;
    static inline UpdateServer* http = nullptr;
};

}  // namespace quorvik::test
