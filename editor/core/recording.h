// Recording keystrokes into a macro: each command that a key runs is written as one line of a REXX
// program that sends it back to the editor, until the key that ends the recording.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pux {

class Editor;

struct Recording {
    struct Closer {
        void operator()(std::FILE* stream) const { (void)std::fclose(stream); }  // a failure is told on ending
    };
    std::unique_ptr<std::FILE, Closer> stream;
    int end_key = 0;
    std::string status;  // shown while recording
};

// The line a recording holds for one command: the text in double quotes, each quote doubled.
std::string recorded_line(std::string_view command);

// Writes text to the running recording. A write the disk refuses ends the recording, and the user
// is told, so that a macro cut short is never taken for a whole one; false then.
bool write_to_recording(Editor& editor, std::string_view text);

// Appends one command to the recording, if one is running.
void write_recorded_command(Editor& editor, std::string_view command);

// Writes the closing line and closes the file; true when the key was the one that ends it.
bool end_recording_on(Editor& editor, int key);

// The date and time as the recording's first and last lines give them.
std::string recording_time();

}  // namespace pux
