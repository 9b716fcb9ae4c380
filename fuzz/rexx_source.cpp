// REXX program text, parsed and run.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/rexx_runs.h"
#include "fuzz/sandbox.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::enter_sandbox(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes go by pointer and length, so a zero byte does not end the program, and an empty
    // input still reaches RexxStart.
    fuzz::run_rexx({reinterpret_cast<const char*>(data), size}, fuzz::ProgramForm::text);
    return 0;
}
