/*
 * Quotes commands as REXX lines and appends them through one writer, which drops the recording
 * when a write fails, so later commands and the end key find none and do nothing.
 */
#include "editor/core/recording.h"

#include <ctime>

#include "editor/core/editor.h"
#include "editor/core/messages.h"

namespace pux {

std::string recorded_line(std::string_view command) {
    std::string line = "\"";
    // The command say "x" becomes "say ""x""" on its line.
    for (char c : command) line += c == '"' ? std::string("\"\"") : std::string(1, c);
    line += "\"\n";
    return line;
}

// Callers check first that a recording is running.
bool write_to_recording(Editor& editor, std::string_view text) {
    std::FILE* stream = editor.recording->stream.get();
    // Flushing here reveals a full disk now, not at the close.
    if (std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0) return true;
    editor.recording.reset();
    editor.display_error(Message::disk_full_error);
    return false;
}

void write_recorded_command(Editor& editor, std::string_view command) {
    if (!editor.recording || command.empty()) return;
    (void)write_to_recording(editor, recorded_line(command));  // a failure is reported there
}

std::string recording_time() {
    std::time_t now = std::time(nullptr);
    char text[64];
    std::tm local{};
    localtime_r(&now, &local);
    // A text too long for the buffer leaves it undefined: then the time is left out.
    return {text, std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local)};
}

bool end_recording_on(Editor& editor, int key) {
    if (!editor.recording || key != editor.recording->end_key) return false;
    // The failed write has already dropped the recording; the key still counts as used.
    if (!write_to_recording(editor, "/* Recording of macro ended " + recording_time() + " */\n")) return true;
    // Released first, so that reset does not close the stream too and fclose's result can be
    // checked.
    std::FILE* stream = editor.recording->stream.release();
    editor.recording.reset();
    if (std::fclose(stream) != 0) editor.display_error(Message::disk_full_error);
    return true;
}

}  // namespace pux
