#pragma once
// Keeps the process from growing files past a few bytes while it lives, with
// SIGXFSZ ignored so that an oversized write fails instead of killing the
// test. For tests of writes that fail part-way. Nothing may print while it
// holds: test output goes to files too.

#include <csignal>

#include <sys/resource.h>

namespace bvtest {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        struct rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit old_;
    void (*oldHandler_)(int);
};

}  // namespace bvtest
