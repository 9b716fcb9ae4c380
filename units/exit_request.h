// Ending the program from deep inside it: thrown, and caught once in main, which finishes the
// output, the history and the log before the process exits with the status.
#pragma once

namespace units {

struct ExitRequest {
    int status = 0;
};

}  // namespace units
