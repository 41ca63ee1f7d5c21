// The signals that end a program, held back while a temporary file exists,
// so that the file is removed before the program ends.
#pragma once

#include <signal.h>

namespace files {

// Blocks (in the calling thread) every ending signal that is not ignored:
// SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGXFSZ. One that arrives stays
// pending; the holder asks for it with arrived() and, once the temporary
// file is gone, the destructor restores the mask and the signal takes
// effect as it would have (usually ending the program). Other threads keep
// their own masks: the writer is meant for a program with one thread at
// that point, or with these signals blocked in the others.
class SignalHold {
public:
    SignalHold();
    ~SignalHold();
    SignalHold(const SignalHold&) = delete;
    SignalHold& operator=(const SignalHold&) = delete;

    // True when one of the held signals is pending.
    bool arrived() const;

private:
    sigset_t held_;
    sigset_t previous_;
    bool blocked_ = false;
};

}  // namespace files
