/*
 * Routes every message the editor shows and decides whether the current file may be changed. A
 * message is built and remembered first, then dropped, written to the error stream or put on the
 * screen, depending on the view's MSGMODE, NOMSG and whether curses runs.
 */
#include "editor/core/editor.h"

#include <unistd.h>

#include "editor/core/message_display.h"
#include "editor/core/rexx_interface.h"
#include "editor/screen/terminal_screen.h"

namespace pux {

int Editor::display_error(Message number, std::string_view text, bool no_beep) {
    std::string message;
    if (number == Message::text_only) {
        message = text;
    } else {
        message = message_text(number);
        message += ' ';
        message += text;
    }
    // Stored before the tests below, so a message that is not shown can still be looked up.
    messages.last = message;
    ViewDetails* current = ring.current();
    if ((current && !current->settings.msgmode) || messages.suppressed) return rc::ok;
    if (!curses_running) {
        // Quiet mode leaves out only the header; the message itself is still written. `shown`
        // keeps the header to one appearance.
        if (!messages.shown && !options.quiet_mode) {
            if (FileDescriptor* current_file = file())
                (void)std::fprintf(messages.error_stream, "*** Messages from profile file for %s%s ***\n",
                                   current_file->path.c_str(), current_file->name.c_str());
            else
                (void)std::fprintf(messages.error_stream, "*** Messages from profile file ***\n");
            messages.shown = true;
        }
        (void)std::fwrite(message.data(), 1, message.size(), messages.error_stream);
        (void)std::fputc('\n', messages.error_stream);
        return rc::ok;
    }
    if (settings.erroroutput && messages.error_stream) {
        (void)std::fwrite(message.data(), 1, message.size(), messages.error_stream);
        (void)std::fputc('\n', messages.error_stream);
        (void)std::fflush(messages.error_stream);
        // Written over the screen, it leaves the terminal showing something else than it is told.
        if (::isatty(::fileno(messages.error_stream))) screen.repaint_all = true;
    }
    // Queued first, because display_messages is handed only the editor and not the new text.
    screen.messages.push_back(message);
    int result = display_messages(*this);
    if (settings.rexxoutput_file && in_macro && rexx_support) add_message_to_rexx_output(*this, message);
    if (!no_beep && settings.beep && terminal) terminal->bell();
    return result;
}

// The startup option and a forced setting hold even with no view. READONLY ON protects only a file
// whose disk status is read-only, while the file's own setting protects it regardless.
bool Editor::is_readonly() const {
    if (options.readonly_option) return true;
    if (settings.readonly == ReadOnly::force) return true;
    const ViewDetails* current = ring.current();
    if (!current) return false;
    const FileDescriptor& file = *current->file;
    return file.settings.readonly != 0 ||
           (settings.readonly == ReadOnly::on && file.disk_status == DiskStatus::readonly);
}

}  // namespace pux
