// Registration of environments, exits and functions, the halt request and the memory entries.
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "rexx/api/function_lookup.h"
#include "rexx/api/instance.h"
#include "rexx/api/rexxsaa.h"
#include "rexx/run/interpreter.h"

namespace orvane::api {

Instance& instance() {
    // The lookup hook is installed inside the initialiser, so it is in place before any caller
    // gets the instance, and only once.
    static Instance& the_instance = []() -> Instance& {
        static Instance made;
        install_builtin_lookup(find_function_for_application);
        return made;
    }();
    return the_instance;
}

char* allocated_copy(std::string_view text) {
    // One byte more than the text is needed for the NUL: a text of 5 bytes takes a block of 6.
    auto* block = static_cast<char*>(RexxAllocateMemory(static_cast<std::uint32_t>(text.size() + 1)));
    if (!block) return nullptr;
    std::memcpy(block, text.data(), text.size());
    block[text.size()] = '\0';
    return block;
}

}  // namespace orvane::api

using namespace orvane;
using namespace orvane::api;

std::int32_t RexxRegisterSubcomExe(const char* name, RexxSubcomHandler* handler, const unsigned char* user_area) {
    if (!name || !handler) return RX_NULL_NAME_OR_HANDLER;
    SubcomRegistration registration{.handler = handler};
    // A user area must have 8 readable bytes, which are copied; without one the registration keeps
    // zeros.
    if (user_area) std::memcpy(registration.user_area.data(), user_area, registration.user_area.size());
    // A name already taken keeps its first handler and user area; it must be deregistered before
    // it can be given another.
    return instance().registry.add_subcom(name, registration) ? RX_OK : RX_NAME_REGISTERED;
}

std::int32_t RexxRegisterExitExe(const char* name, RexxExitHandler* handler, const unsigned char* user_area) {
    if (!name || !handler) return RX_NULL_NAME_OR_HANDLER;
    ExitRegistration registration{.handler = handler};
    if (user_area) std::memcpy(registration.user_area.data(), user_area, registration.user_area.size());
    return instance().registry.add_exit(name, registration) ? RX_OK : RX_NAME_REGISTERED;
}

std::int32_t RexxRegisterFunctionExe(const char* name, RexxFunctionHandler* handler) {
    if (!name || !handler) return RX_INVALID_CALL;
    if (!instance().registry.add_function(name, handler)) return RX_FUNCTION_REGISTERED;
    // Reached only when the table really changed, since a name that was already there has returned
    // above.
    lookup_answers_changed();
    return RX_OK;
}

std::int32_t RexxDeregisterSubcom(const char* name, const char* library) {
    if (!name) return RX_NULL_NAME_OR_HANDLER;
    // Naming a library gets the same code as an unknown name, 30, and leaves the table untouched.
    if (library) return RX_NAME_REGISTERED;
    return instance().registry.drop_subcom(name) ? RX_OK : RX_NAME_REGISTERED;
}

std::int32_t RexxDeregisterExit(const char* name, const char* library) {
    if (!name) return RX_NULL_NAME_OR_HANDLER;
    if (library) return RX_NAME_REGISTERED;
    return instance().registry.drop_exit(name) ? RX_OK : RX_NAME_REGISTERED;
}

std::int32_t RexxDeregisterFunction(const char* name) {
    if (!name) return RX_INVALID_CALL;
    if (!instance().registry.drop_function(name)) return RX_NAME_REGISTERED;
    lookup_answers_changed();
    return RX_OK;
}

std::int32_t RexxSetHalt(long, long) {
    // The request names no run. An outermost run begins with request_halt(0), so a halt asked for
    // before it starts does not carry over into it.
    Interpreter::request_halt(SIGINT);
    return RX_OK;
}

void* RexxAllocateMemory(std::uint32_t size) {
    // malloc(0) may return null, so one byte is asked for instead and null always means that
    // memory ran out.
    return std::malloc(size == 0 ? 1 : size);
}

std::int32_t RexxFreeMemory(void* block) {
    if (!block) return RX_INVALID_CALL;
    // The block must come from RexxAllocateMemory, which uses malloc.
    std::free(block);
    return RX_OK;
}
