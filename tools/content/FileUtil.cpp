/*
 * Wraps the generator's file and process calls. ReadFile loads a whole file, WriteFileAtomic
 * writes into a temporary sibling and renames it over the target, and RunTool starts a program
 * found on PATH, waits for it and turns a failed start or a non-zero exit into a message. The
 * functions share no state.
 */
#include "tools/content/FileUtil.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace bvcontent {

bool ReadFile(const std::string& path, std::vector<uint8_t>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file sets eof, not bad, so only a read error fails.
    return !in.bad();
}

bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::error_code ignored;
    fs::create_directories(fs::path(path).parent_path(), ignored);
    // The process id keeps two processes writing one path from sharing a temporary, and staying in
    // the same folder lets the rename replace the target in one step.
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Closing first makes a failed flush show in the stream state checked next.
        out.close();
        if (!out) {
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error)
        fs::remove(temporary, ignored);
    return !error;
}

bool RunTool(const std::vector<std::string>& argv, std::string& error)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns an error number instead of setting errno; zero means the child started.
    const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        error = argv[0] + " cannot be started (is it installed? `make deps`)";
        return false;
    }
    int status = 0;
    // A wait interrupted by a signal is retried; any other failure gives up.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            error = "lost " + argv[0];
            return false;
        }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = argv[0] + " failed";
        for (size_t i = 1; i < argv.size(); ++i)
            error += " " + argv[i];
        return false;
    }
    return true;
}

}  // namespace bvcontent
