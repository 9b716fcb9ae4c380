// The interpreter's application interface: the only header an application (the editor) includes to
// start REXX programs, reach their variables and serve their commands, function calls and exits.
// Every text that crosses this interface is an RXSTRING; every block the interpreter hands out is
// one of RexxAllocateMemory and goes back through RexxFreeMemory.
#pragma once

#include <cstdint>

// A counted string. A null strptr means there is no string (an omitted argument, an absent value).
struct RXSTRING {
    std::uint32_t strlength = 0;
    char* strptr = nullptr;
};

// One entry of the exit list passed to RexxStart; the list ends at the first entry whose code is 0.
struct RXSYSEXIT {
    const char* sysexit_name = nullptr;  // the name under which the exit handler was registered
    std::int32_t sysexit_code = 0;       // one of RexxExitCode
};

// One request to the variable pool, chained through shvnext.
struct SHVBLOCK {
    SHVBLOCK* shvnext = nullptr;
    RXSTRING shvname;               // the variable name (receives the name for a next-variable request)
    RXSTRING shvvalue;              // the value to set, or the buffer that receives a value
    std::uint32_t shvnamelen = 0;   // size of the caller's name buffer (next-variable request)
    std::uint32_t shvvaluelen = 0;  // size of the caller's value buffer; after a fetch, bytes delivered
    std::uint8_t shvcode = 0;       // one of RexxPoolRequest
    std::uint8_t shvret = 0;        // RexxPoolResult bits
};

// Handler types through which the interpreter calls the application back. Texts handed to them are
// NUL-terminated copies. A handler that needs more room than an offered buffer puts a block of
// RexxAllocateMemory in the RXSTRING instead; the interpreter copies the text and frees that block.

// A command addressed to a registered environment. *flags (preset 0): 0 success, 1 ERROR, 2 FAILURE.
// The return string arrives with a 256-byte buffer; its text becomes RC ("0" when left empty). The
// function result is not used. registration is the environment's own user area (8 bytes).
using RexxSubcomHandler = std::uint32_t(RXSTRING* command, std::uint16_t* flags, RXSTRING* return_string,
                                        const unsigned char* registration);

// A registered external function. 0 success; any other value makes the call fail with error 40. The
// result arrives with a 256-byte buffer; a null strptr on return means no result.
using RexxFunctionHandler = std::uint32_t(const char* name, std::uint32_t argc, RXSTRING argv[], const char* queue_name,
                                          RXSTRING* result);

// An exit: 0 handled, 1 not handled, -1 raise error 48 in the program.
using RexxExitHandler = std::int32_t(std::int32_t exit_code, std::int32_t subfunction, void* block);

enum RexxExitCode : std::int32_t {
    RXENDLST = 0,  // end of the exit list
    RXFNC = 2,     // function calls
    RXCMD = 3,     // commands
    RXSIO = 5,     // SAY, trace output and terminal reads
    RXINI = 9,     // initialisation
    RXTER = 10,    // termination
    RXENV = 12,    // environment variables and the current directory
};

// Subfunctions of the exits above.
enum RexxExitSubfunction : std::int32_t {
    RXFNCCAL = 1,  // RXFNC: call a function
    RXCMDHST = 1,  // RXCMD: run a command
    RXSIOSAY = 1,  // RXSIO: SAY output
    RXSIOTRC = 2,  // RXSIO: trace and error output
    RXSIOTRD = 3,  // RXSIO: terminal read for PULL
    RXSIODTR = 4,  // RXSIO: interactive-trace read
    RXINIEXT = 1,  // RXINI
    RXTEREXT = 1,  // RXTER
    RXENVGET = 1,  // RXENV: get an environment variable
    RXENVSET = 2,  // RXENV: set an environment variable
    RXCWDGET = 3,  // RXENV: get the current directory
    RXCWDSET = 4,  // RXENV: set the current directory
};

// Exit parameter blocks. The interpreter builds one for each call; strings offered as buffers come
// with 256 bytes, the first one 0.

enum RexxFunctionExitFlags : std::uint32_t {
    rxfnc_error = 0x01,       // set by the exit: the call is incorrect (error 40)
    rxfnc_not_found = 0x02,   // set by the exit: no such function (error 43.1)
    rxfnc_subroutine = 0x04,  // set by the interpreter: called by CALL
};

struct RXFNCCAL_PARM {
    std::uint32_t flags = 0;  // RexxFunctionExitFlags
    const char* function_name = nullptr;
    std::uint16_t function_name_length = 0;
    const char* queue_name = nullptr;
    std::uint16_t queue_name_length = 0;
    std::uint16_t argc = 0;
    RXSTRING* argv = nullptr;
    RXSTRING result;  // offered with a 256-byte buffer
};

enum RexxCommandExitFlags : std::uint32_t {
    rxcmd_failure = 0x01,  // set by the exit
    rxcmd_error = 0x02,    // set by the exit
};

struct RXCMDHST_PARM {
    std::uint32_t flags = 0;  // RexxCommandExitFlags, both clear before the call
    const char* environment = nullptr;
    std::uint16_t environment_length = 0;
    const char* library = nullptr;  // never set: no environment comes from a library
    std::uint16_t library_length = 0;
    RXSTRING command;
    RXSTRING return_code;  // offered with a 256-byte buffer
};

struct RXSIOSAY_PARM {
    RXSTRING line;  // an absent line is an empty string
};
struct RXSIOTRC_PARM {
    RXSTRING line;
};
struct RXSIOTRD_PARM {
    RXSTRING line;  // offered with a 256-byte buffer, first byte 0; the exit fills it and sets the length
};
struct RXSIODTR_PARM {
    RXSTRING line;
};

// The environment exit: subfunction RXENVGET {name, value buffer}, RXENVSET {name, value}, RXCWDGET
// {value buffer}, RXCWDSET {value}.
struct RXENVGET_PARM {
    RXSTRING name;
    RXSTRING value;
};
struct RXENVSET_PARM {
    RXSTRING name;
    RXSTRING value;
};
struct RXCWD_PARM {
    RXSTRING directory;
};

// Request codes of SHVBLOCK::shvcode.
enum RexxPoolRequest : std::uint8_t {
    RXSHV_SET = 0,    // set, direct name
    RXSHV_FETCH = 1,  // fetch, direct name
    RXSHV_DROPV = 2,  // drop, direct name
    RXSHV_SYSET = 3,  // set, symbolic name
    RXSHV_SYFET = 4,  // fetch, symbolic name
    RXSHV_SYDRO = 5,  // drop, symbolic name
    RXSHV_NEXTV = 6,  // fetch the next variable of the current level
    RXSHV_PRIV = 7,   // fetch a private value: PARM, PARM.n, QUENAME, VERSION, SOURCE
};

// Result bits of SHVBLOCK::shvret.
enum RexxPoolResult : std::uint8_t {
    RXSHV_OK = 0x00,
    RXSHV_NEWV = 0x01,   // the variable did not exist (set, drop) or had no value (fetch)
    RXSHV_LVAR = 0x02,   // no more variables
    RXSHV_TRUNC = 0x04,  // a name or value was cut to the caller's buffer
    RXSHV_BADN = 0x08,   // invalid name
    RXSHV_MEMFL = 0x10,  // no memory for a value the interpreter had to allocate
    RXSHV_BADF = 0x80,   // invalid request code
};

// Call types of RexxStart; RXRESTRICTED may be added to any of them.
enum RexxCallType : std::int32_t {
    RXCOMMAND = 0,
    RXSUBROUTINE = 1,
    RXFUNCTION = 2,
    RXRESTRICTED = 0x100,
};

// Return codes of the interface entries. A negative n from RexxStart: the run was ended by the
// untrapped REXX error n.
enum RexxInterfaceCode : std::int32_t {
    RX_OK = 0,
    RX_BAD_INSTORE_OR_EXITS = 1,     // RexxStart: invalid in-store pair or exit list
    RX_TOO_MANY_ARGUMENTS = 3,       // RexxStart
    RX_FUNCTION_REGISTERED = 10,     // the function name is already registered
    RX_NAME_REGISTERED = 30,         // environment or exit already registered; or name not registered
    RX_LIBRARY_NOT_LOADED = 60,      // RXFUNCADD
    RX_INVALID_CALL = 70,            // null or out-of-range argument
    RX_NULL_NAME_OR_HANDLER = 1003,  // registration
    RX_NO_PROGRAM = 0x90,            // variable pool: no program is running
};

std::int32_t RexxStart(std::int32_t argc, RXSTRING argv[], const char* program_name, RXSTRING instore[2],
                       const char* environment, std::int32_t call_type, RXSYSEXIT exits[], std::int16_t* return_code,
                       RXSTRING* result);

std::uint32_t RexxVariablePool(SHVBLOCK* chain);

std::int32_t RexxRegisterSubcomExe(const char* name, RexxSubcomHandler* handler, const unsigned char* user_area);
std::int32_t RexxRegisterExitExe(const char* name, RexxExitHandler* handler, const unsigned char* user_area);
std::int32_t RexxRegisterFunctionExe(const char* name, RexxFunctionHandler* handler);
std::int32_t RexxDeregisterSubcom(const char* name, const char* library);
std::int32_t RexxDeregisterExit(const char* name, const char* library);
std::int32_t RexxDeregisterFunction(const char* name);

// Asks the running program to stop: it receives HALT at its next clause. Both ids are ignored.
std::int32_t RexxSetHalt(long process_id, long thread_id);

void* RexxAllocateMemory(std::uint32_t size);
std::int32_t RexxFreeMemory(void* block);  // 70 for a null block
