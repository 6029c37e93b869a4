// A full disk for the length of a scope, for this process only: files may not
// grow past `bytes` (RLIMIT_FSIZE), so writes beyond fail as on a full disk,
// whoever runs the test (root too).
#pragma once

#include <csignal>

#include <sys/resource.h>

class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 1024) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Without this the process would be killed rather than see the write fail.
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = SIG_DFL;
};
