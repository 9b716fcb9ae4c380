#include "rexx/api/exits.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "rexx/messages/errors.h"

namespace orvane::api {

namespace {

constexpr std::size_t offered_size = 256;

// A 256-byte buffer offered in an RXSTRING. A handler that needs more puts its own block there;
// the text is copied out and that block freed.
class OfferedBuffer {
public:
    OfferedBuffer() { buffer_[0] = '\0'; }
    OfferedBuffer(const OfferedBuffer&) = delete;
    OfferedBuffer& operator=(const OfferedBuffer&) = delete;
    ~OfferedBuffer() { release(); }

    RXSTRING& string() { return string_; }
    void reset() {
        release();
        string_ = {offered_size, buffer_.data()};
        buffer_[0] = '\0';
    }
    std::string text() const {
        if (string_.strptr == nullptr || string_.strlength == 0) return {};
        return std::string(string_.strptr, string_.strlength);
    }
    bool present() const { return string_.strptr != nullptr; }

private:
    void release() {
        if (string_.strptr != nullptr && string_.strptr != buffer_.data()) std::free(string_.strptr);
        string_ = {offered_size, buffer_.data()};
    }
    std::array<char, offered_size> buffer_{};
    RXSTRING string_{offered_size, buffer_.data()};
};

// A NUL-terminated copy that an RXSTRING can point at. Most texts are commands of a few words:
// those are copied into the object itself.
class HandedText {
public:
    explicit HandedText(std::string_view text) : size_(text.size()) {
        if (text.size() < near_.size()) {
            if (!text.empty()) std::memcpy(near_.data(), text.data(), text.size());
            near_[text.size()] = '\0';
            data_ = near_.data();
        } else {
            far_.assign(text);
            data_ = far_.data();
        }
    }
    HandedText(const HandedText&) = delete;
    HandedText& operator=(const HandedText&) = delete;
    RXSTRING string() { return {static_cast<std::uint32_t>(size_), data_}; }
    const char* c_str() const { return data_; }
    std::size_t size() const { return size_; }

private:
    std::array<char, 128> near_;
    std::string far_;
    char* data_;
    std::size_t size_;
};

ExitOutcome outcome_of(std::int32_t answer) {
    if (answer == 0) return ExitOutcome::handled;
    if (answer == 1) return ExitOutcome::not_handled;
    if (answer == -1) raise_error(48, 0);
    raise_internal_error("an exit answered neither 0, 1 nor -1");
}

}  // namespace

ExitOutcome offer_output_line(Instance& instance, RexxExitSubfunction subfunction, std::string_view line) {
    const ExitList* exits = instance.current_exits();
    RexxExitHandler* handler = exits ? exits->handler(RXSIO) : nullptr;
    if (!handler) return ExitOutcome::not_handled;
    HandedText text(line);
    RXSIOSAY_PARM block{.line = text.string()};
    return outcome_of(handler(RXSIO, subfunction, &block));
}

std::optional<std::string> offer_terminal_read(Instance& instance, RexxExitSubfunction subfunction) {
    const ExitList* exits = instance.current_exits();
    RexxExitHandler* handler = exits ? exits->handler(RXSIO) : nullptr;
    if (!handler) return std::nullopt;
    OfferedBuffer buffer;
    RXSIOTRD_PARM block{.line = buffer.string()};
    auto outcome = outcome_of(handler(RXSIO, subfunction, &block));
    buffer.string() = block.line;
    if (outcome == ExitOutcome::not_handled) return std::nullopt;
    return buffer.text();
}

std::optional<std::string> offer_environment_query(Instance& instance, RexxExitSubfunction subfunction,
                                                   std::string_view name) {
    const ExitList* exits = instance.current_exits();
    RexxExitHandler* handler = exits ? exits->handler(RXENV) : nullptr;
    if (!handler) return std::nullopt;
    HandedText name_text(name);
    OfferedBuffer value;
    ExitOutcome outcome;
    if (subfunction == RXENVGET) {
        RXENVGET_PARM block{.name = name_text.string(), .value = value.string()};
        outcome = outcome_of(handler(RXENV, subfunction, &block));
        value.string() = block.value;
    } else {
        RXCWD_PARM block{.directory = value.string()};
        outcome = outcome_of(handler(RXENV, subfunction, &block));
        value.string() = block.directory;
    }
    if (outcome == ExitOutcome::not_handled) return std::nullopt;
    return value.text();
}

bool offer_environment_change(Instance& instance, RexxExitSubfunction subfunction, std::string_view name,
                              std::string_view value) {
    const ExitList* exits = instance.current_exits();
    RexxExitHandler* handler = exits ? exits->handler(RXENV) : nullptr;
    if (!handler) return false;
    HandedText name_text(name), value_text(value);
    if (subfunction == RXENVSET) {
        RXENVSET_PARM block{.name = name_text.string(), .value = value_text.string()};
        return outcome_of(handler(RXENV, subfunction, &block)) == ExitOutcome::handled;
    }
    RXCWD_PARM block{.directory = value_text.string()};
    return outcome_of(handler(RXENV, subfunction, &block)) == ExitOutcome::handled;
}

void offer_plain_exit(Instance& instance, RexxExitCode code) {
    const ExitList* exits = instance.current_exits();
    RexxExitHandler* handler = exits ? exits->handler(code) : nullptr;
    if (handler) outcome_of(handler(code, 1, nullptr));
}

namespace {

// A walk of the variable pool lasts no longer than the handler that began it: the next handler
// called starts afresh.
void end_variable_walk(Instance& instance) {
    if (ProgramRun* run = instance.current_run()) run->walk.reset();
}

}  // namespace

SubcommandOutcome run_subcommand(Instance& instance, std::string_view environment, std::string_view command) {
    HandedText command_text(command);
    RXSTRING command_string = command_text.string();
    OfferedBuffer return_string;
    SubcommandOutcome result;

    const ExitList* exits = instance.current_exits();
    RexxExitHandler* command_exit = exits ? exits->handler(RXCMD) : nullptr;
    bool handled = false;
    if (command_exit) {
        HandedText name(environment);
        RXCMDHST_PARM block{.environment = name.c_str(),
                            .environment_length = static_cast<std::uint16_t>(name.size()),
                            .command = command_string,
                            .return_code = return_string.string()};
        std::int32_t answer = command_exit(RXCMD, RXCMDHST, &block);
        return_string.string() = block.return_code;
        if (answer == -1) raise_error(48, 0);
        handled = answer != 1;
        if (handled) {
            result.status = block.flags & rxcmd_error     ? SubcommandOutcome::error
                            : block.flags & rxcmd_failure ? SubcommandOutcome::failure
                                                          : SubcommandOutcome::ok;
        }
    }
    if (!handled) {
        const SubcomRegistration* registration = instance.registry.subcom(environment);
        if (!registration) return {.status = SubcommandOutcome::no_handler, .return_code = "30"};
        return_string.reset();
        std::uint16_t flags = 0;
        end_variable_walk(instance);
        registration->handler(&command_string, &flags, &return_string.string(), registration->user_area.data());
        if (flags > 2) raise_internal_error("a subcommand handler set flags other than 0, 1 or 2");
        result.status = static_cast<SubcommandOutcome::Status>(flags);
    }
    result.return_code = return_string.text();
    if (result.return_code.empty()) result.return_code.assign(1, '0');
    return result;
}

std::optional<std::string> call_external_function(Instance& instance, const FunctionRegistration* registration,
                                                  std::string_view name,
                                                  const std::vector<std::optional<std::string>>& arguments,
                                                  bool subroutine, std::string_view queue_name) {
    // Trailing omitted arguments are not passed.
    std::size_t argc = arguments.size();
    while (argc > 0 && !arguments[argc - 1]) --argc;
    std::vector<std::string> copies;
    copies.reserve(argc);
    std::vector<RXSTRING> argv(argc + 1);
    for (std::size_t i = 0; i < argc; ++i) {
        if (!arguments[i]) continue;
        copies.push_back(*arguments[i]);
        argv[i] = {static_cast<std::uint32_t>(copies.back().size()), copies.back().data()};
    }
    std::string function_name(registration ? std::string_view(registration->name) : name);
    std::string queue(queue_name);
    OfferedBuffer result;

    int status = 0;
    bool handled = false;
    const ExitList* exits = instance.current_exits();
    if (RexxExitHandler* function_exit = exits ? exits->handler(RXFNC) : nullptr) {
        RXFNCCAL_PARM block{.flags = subroutine ? std::uint32_t{rxfnc_subroutine} : 0u,
                            .function_name = function_name.c_str(),
                            .function_name_length = static_cast<std::uint16_t>(function_name.size()),
                            .queue_name = queue.c_str(),
                            .queue_name_length = static_cast<std::uint16_t>(queue.size()),
                            .argc = static_cast<std::uint16_t>(argc),
                            .argv = argv.data(),
                            .result = result.string()};
        std::int32_t answer = function_exit(RXFNC, RXFNCCAL, &block);
        result.string() = block.result;
        if (answer == -1) status = 48;
        if (answer == 0) {
            handled = true;
            status = block.flags & rxfnc_error ? 40 : block.flags & rxfnc_not_found ? 43 : 0;
        }
        if (answer == -1) handled = true;
    }
    if (!handled && registration) end_variable_walk(instance);
    if (!handled) {
        if (!registration)
            status = 43;
        else if (registration->handler(function_name.c_str(), static_cast<std::uint32_t>(argc), argv.data(),
                                       queue.c_str(), &result.string()) != 0)
            status = 40;
    }
    if (status == 43) raise_error(43, 1, {name});
    if (status != 0) raise_error(status, 0);
    if (!result.present()) return std::nullopt;
    return result.text();
}

}  // namespace orvane::api
