// Holds the number of open files a process may have to at most a given
// count, as on a system with the usual limit of 1 024, where test machines
// often allow far more. For this process while the object lives, or for a
// child process from its start.
#pragma once

#include <sys/resource.h>

class OpenFileLimit
{
public:
    explicit OpenFileLimit(rlim_t most)
    {
        m_restored = ::getrlimit(RLIMIT_NOFILE, &m_old) == 0;
        lower(most);
    }
    ~OpenFileLimit()
    {
        if (m_restored)
            ::setrlimit(RLIMIT_NOFILE, &m_old);
    }
    OpenFileLimit(const OpenFileLimit &) = delete;
    OpenFileLimit &operator=(const OpenFileLimit &) = delete;

    // Safe to call in a child between fork and exec.
    static void lower(rlim_t most)
    {
        struct rlimit limit;
        if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur > most) {
            limit.rlim_cur = most;
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
    }

    static rlim_t current()
    {
        struct rlimit limit;
        return ::getrlimit(RLIMIT_NOFILE, &limit) == 0 ? limit.rlim_cur : RLIM_INFINITY;
    }

private:
    struct rlimit m_old {};
    bool m_restored = false;
};
