#pragma once
// Injects a "no space" failure into file writes: while a FileSizeLimit lives, files cannot grow
// beyond `bytes` (writes fail with EFBIG or come out short instead of raising SIGXFSZ). Works
// for every user, root included.

#include <sys/resource.h>

#include <csignal>

namespace ferinax {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

  private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

} // namespace ferinax
