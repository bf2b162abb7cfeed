#pragma once

#include <QtGlobal>

#include <csignal>
#include <sys/resource.h>

// While it lives, no file of this process (or of a program it starts) may grow past `bytes`:
// a write beyond fails as it does on a disk with only that much room left. The signal the limit
// sends (a real full disk sends none) is ignored meanwhile.
class DiscoLleno
{
public:
    explicit DiscoLleno(qint64 bytes)
    {
        getrlimit(RLIMIT_FSIZE, &antes_);
        senal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = antes_;
        limite.rlim_cur = rlim_t(bytes);
        listo_ = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~DiscoLleno()
    {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, senal_);
    }

    DiscoLleno(const DiscoLleno &) = delete;
    DiscoLleno &operator=(const DiscoLleno &) = delete;

    bool listo() const { return listo_; }

private:
    rlimit antes_ {};
    void (*senal_)(int) = SIG_DFL;
    bool listo_ = false;
};
