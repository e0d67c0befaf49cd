#include "QuitSignal.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void OnTerminatingSignal(int number)
{
    received = number;
}

} // namespace

void QuitSignal::Install()
{
    struct sigaction action = {};
    action.sa_handler = OnTerminatingSignal;
    sigemptyset(&action.sa_mask);
    // The default comes back after the first signal, so a second one ends a quit that hangs.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitSignal::Requested()
{
    return received != 0;
}

int QuitSignal::Number()
{
    return received;
}
