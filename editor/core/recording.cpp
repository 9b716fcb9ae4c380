#include "editor/core/recording.h"

#include <ctime>

#include "editor/core/editor.h"

namespace pux {

std::string recorded_line(std::string_view command) {
    std::string line = "\"";
    for (char c : command) line += c == '"' ? std::string("\"\"") : std::string(1, c);
    line += "\"\n";
    return line;
}

void write_recorded_command(Editor& editor, std::string_view command) {
    if (!editor.recording || command.empty()) return;
    std::string line = recorded_line(command);
    std::FILE* stream = editor.recording->stream.get();
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

std::string recording_time() {
    std::time_t now = std::time(nullptr);
    char text[64] = {};
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local);
    return text;
}

bool end_recording_on(Editor& editor, int key) {
    if (!editor.recording || key != editor.recording->end_key) return false;
    std::string line = "/* Recording of macro ended " + recording_time() + " */\n";
    std::fwrite(line.data(), 1, line.size(), editor.recording->stream.get());
    editor.recording.reset();
    return true;
}

}  // namespace pux
