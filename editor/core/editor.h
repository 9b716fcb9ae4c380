// The editor: everything that lives as long as one run of pux, passed to every command handler.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/command_memory.h"
#include "editor/core/directory_listing.h"
#include "editor/core/key_definitions.h"
#include "editor/core/keys.h"
#include "editor/core/last_operations.h"
#include "editor/core/line_buffer.h"
#include "editor/core/messages.h"
#include "editor/core/printer.h"
#include "editor/core/put_file.h"
#include "editor/core/recording.h"
#include "editor/core/records.h"
#include "editor/core/return_codes.h"
#include "editor/screen/highlighting/parser_choice.h"
#include "editor/screen/screen_state.h"
#include "editor/settings/settings.h"

namespace pux {

class TerminalScreen;

// Sets a value for as long as it lives and puts the old one back, however the scope is left.
template <typename T>
class ScopedValue {
public:
    ScopedValue(T& value, T during) : value_(value), old_(value) { value = during; }
    ~ScopedValue() { value_ = old_; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& value_;
    T old_;
};

// Sets a flag for as long as it lives and puts the old value back.
class ScopedFlag : public ScopedValue<bool> {
public:
    explicit ScopedFlag(bool& flag, bool value = true) : ScopedValue(flag, value) {}
};

// Where the cursor was when the running macro started: terminal row and column, file line and
// column, -1 where there is none.
struct SavedCursor {
    std::int64_t row = -1;
    std::int64_t column = -1;
    std::int64_t line = -1;
    std::int64_t file_column = -1;
};

struct StartupOptions {
    bool batch_mode = false;
    bool quiet_mode = false;
    bool readonly_option = false;
    bool profile_enabled = true;
    bool colour_enabled = true;
    std::int64_t startup_line = 0;
    std::int64_t startup_column = 0;
    std::int64_t display_length = 0;  // fixed-length records when positive
    bool slk_enabled = false;         // soft labels are shown (-k)
    int slk_format = 0;               // 1 to 5
    int slk_label_count = 0;
    std::string profile_option;
    bool profile_option_given = false;
    std::string profile_argument;
    std::vector<std::string> files;
};

// Where messages go before a screen exists, and what they looked like, for QUERY and tests.
struct MessageState {
    bool shown = false;       // the header line of the profile's messages was printed
    bool suppressed = false;  // NOMSG is running its command
    std::string last;         // the text of the last message built
    std::FILE* error_stream = stderr;
};

// What the editor counts of the REXX run in progress.
struct RexxRun {
    std::string macro;  // what the REXX output file's id line names while it holds this run's output
    bool output_started = false;
    bool program_shown = false;  // a program the run started has written on the terminal
    bool output_halted = false;
    bool halt_requested = false;
    std::int64_t output_lines = 0;
    std::int64_t commands_issued = 0;
    std::int64_t functions_called = 0;
    // While a run's output is shown, the terminal is handed back to plain output; this owns that
    // state and gives the terminal back to the screen when it goes.
    std::shared_ptr<void> screen_handed_back;
};

class Editor {
public:
    EditorSettings settings;
    ViewSettings view_defaults;
    FileSettings file_defaults;
    StartupOptions options;
    Ring ring;
    EditingBuffer buffer;
    DirectoryListing directory_listing;
    RecoveryRing recovery;
    MessageState messages;
    LastOperations last_operations;
    CommandMemory command_memory;
    ScreenState screen;
    KeyDefinitions key_definitions;
    KeyDefinitions mouse_definitions;
    KeyDefinitions synonyms;
    std::vector<PrefixSynonym> prefix_synonyms;
    std::optional<LineNumber> prefix_macro_line;  // while a prefix macro runs: the line it was typed on
    std::uint64_t prefix_entry_serial = 0;        // the number of the last pending prefix entry made
    KeyRing key_ring;
    // The loaded parsers and the AUTOCOLOUR entries.
    SyntaxParsers syntax;
    bool command_line_entry = true;   // false while the definitions of a key run
    bool cmdline_input_mode = false;  // while a command asks for a line typed on the command line
    int last_rc = 0;
    int command_depth = 0;  // command lines running inside one another
    bool curses_running = false;
    TerminalScreen* terminal = nullptr;  // while curses runs: for handing the terminal to a child
    bool rexx_support = false;
    RexxRun rexx_run;
    SavedCursor macro_start_cursor;
    // The output of REXX macros under REXXOUTPUT FILE, from the first line of a run until the
    // pseudo file that shows it takes it.
    std::optional<LineList> rexx_output;
    std::string rexx_output_macro;  // the macro whose output the REXX output file holds
    // The clipboard of CLIPBOARD and PUT's clip:, lines joined by LF (whole lines each end with
    // one); the terminal has none of its own.
    std::string clipboard;
    EditorVariables editv;  // the global EDITV variables; each file has its own as well
    // POPUP's ESCAPE key, which stays in force for later popups until another is named.
    std::optional<int> popup_escape_key;
    PutFile put_file;
    Printer printer;
    std::optional<Recording> recording;  // while RECORD runs
    std::string help_file;               // found on the first HELP and kept
    bool in_macro = false;
    bool in_startup = true;
    bool in_profile = false;
    int profile_pass = 0;
    std::optional<std::string> profile_path;

    ViewDetails* view() { return ring.current(); }
    const ViewDetails* view() const { return ring.current(); }
    FileDescriptor* file() {
        ViewDetails* current = ring.current();
        return current ? current->file : nullptr;
    }

    // Shows a numbered message: the table text, a blank and text; Message::text_only shows text alone.
    int display_error(Message number, std::string_view text = {}, bool no_beep = false);
    // The read-only test that every changing command makes.
    bool is_readonly() const;
};

}  // namespace pux
