// Keeps a fuzz target from the system it runs on: whatever an input asks for, nothing outside a
// scratch folder of its own is written, and no other program is started.
#pragma once

namespace fuzz {

// Called from LLVMFuzzerInitialize with its arguments. Makes a fresh scratch folder under the
// temporary directory the current one; what is written there is held in memory and goes with the
// process (the empty folder stays). Turns the rest of the file system read-only for this process,
// except the directories named in the arguments (the corpus, where findings go), and refuses to
// make processes or start programs. Paths in the arguments are made absolute first, and findings
// go to the directory the target was started in unless the arguments say otherwise. Standard
// input reads nothing and standard output goes nowhere. Ends the process when any of it cannot be
// done: a target that would run unguarded does not run.
void enter_sandbox(int* argc, char*** argv);

// Empties the scratch folder and makes it the current one again, so that an input finds none of
// the files and folders that earlier inputs made.
void start_afresh();

}  // namespace fuzz
