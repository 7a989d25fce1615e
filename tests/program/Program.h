/*
 * Process writes the input to a temporary file, spawns the binary with its three standard streams
 * bound to files, and Wait or Kill collects the child and reads its output back into a Result.
 * Using files instead of pipes means that a child with much output does not block while nobody
 * reads. Run does it all in one call; a test that must act while the program runs holds a Process
 * itself. ScriptFile supplies the path for --script.
 */
#pragma once

// Runs the real eraforge binary: arguments, standard input and environment in; exit code,
// standard output and standard error out. Start and Kill serve the crash test.
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace program {

struct Result {
    int code = -1;  // the exit code, or -1 when a signal ended it
    int signal = 0; // the signal that ended it, or 0
    std::string out;
    std::string err;
};

struct Options {
    std::string input;                    // standard input
    std::vector<std::string> environment; // NAME=VALUE to add; "NAME" alone removes it
};

class Process {
  public:
    Process(const std::vector<std::string>& args, const Options& options = {}) {
        // The process id separates test programs running side by side, the counter the objects
        // within one of them.
        const auto base =
            std::filesystem::temp_directory_path() /
            ("eraforge-program-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        inPath = base.string() + ".in";
        outPath = base.string() + ".out";
        errPath = base.string() + ".err";
        // The stream is a temporary, closed at the end of this statement, so the input is complete
        // before the child opens it.
        std::ofstream(inPath, std::ios::binary) << options.input;

        std::vector<std::string> argv = {ERAFORGE_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> env = Environment(options.environment);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        // The pointer arrays are temporaries that last until the call returns; argv and env own
        // the characters they point to.
        const int failed = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr,
                                       Pointers(argv).data(), Pointers(env).data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            throw std::runtime_error("cannot start " + argv[0]);
        }
    }
    // A copy would wait for the same child and remove the same files a second time.
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() {
        // True only when neither Wait nor Kill has run, so the child is ended and collected before
        // its files go.
        if (pid > 0) {
            Kill();
        }
        for (const auto& path : {inPath, outPath, errPath}) {
            std::filesystem::remove(path);
        }
    }

    // As the system ends an app: no handler runs.
    Result Kill() {
        ::kill(pid, SIGKILL);
        // A child that had already exited keeps its own status, so signal is SIGKILL only if the
        // kill came in time.
        return Wait();
    }

    Result Wait() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The child is collected and its id may be reused, so the destructor must not signal it.
        pid = -1;
        Result result;
        if (WIFEXITED(status)) {
            result.code = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            result.signal = WTERMSIG(status);
        }
        result.out = Slurp(outPath);
        result.err = Slurp(errPath);
        return result;
    }

  private:
    static inline int counter = 0;
    pid_t pid = -1;
    std::string inPath, outPath, errPath;

    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Drops each inherited entry whose name appears in changes, then appends the changes that have
    // a value. With HOME=/a inherited, the changes "HOME=/b" and "XDG_DATA_HOME" leave HOME=/b as
    // the one HOME entry and no XDG_DATA_HOME.
    static std::vector<std::string> Environment(const std::vector<std::string>& changes) {
        std::vector<std::string> env;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('='));
            bool changed = false;
            for (const std::string& change : changes) {
                changed = changed || change.substr(0, change.find('=')) == name;
            }
            if (!changed) {
                env.push_back(text);
            }
        }
        for (const std::string& change : changes) {
            if (change.find('=') != std::string::npos) {
                env.push_back(change);
            }
        }
        return env;
    }

    // The result points into strings, which must outlive it and stay unchanged; the closing
    // nullptr marks the end for posix_spawn.
    static std::vector<char*> Pointers(std::vector<std::string>& strings) {
        std::vector<char*> pointers;
        for (std::string& s : strings) {
            pointers.push_back(s.data());
        }
        pointers.push_back(nullptr);
        return pointers;
    }
};

inline Result Run(const std::vector<std::string>& args, const Options& options = {}) {
    // The output is already in the Result when the temporary Process removes its files.
    return Process(args, options).Wait();
}

// A script file for --script, removed with the object.
class ScriptFile {
  public:
    explicit ScriptFile(const std::string& text)
        : path(std::filesystem::temp_directory_path() /
               ("eraforge-script-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                ".txt")) {
        std::ofstream(path) << text;
    }
    ~ScriptFile() { std::filesystem::remove(path); }
    std::string Path() const { return path.string(); }

  private:
    static inline int counter = 0;
    std::filesystem::path path;
};

} // namespace program
