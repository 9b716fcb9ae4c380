// An editor with files and a screen-less command line, for the commands that batch mode refuses.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

#include "editor/core/command_line.h"
#include "editor/core/editor.h"

namespace pux::testing {

struct Session {
    Editor editor;
    explicit Session(std::initializer_list<const char*> lines, LineNumber current = 1) {
        editor.messages.error_stream = std::tmpfile();
        add_file(lines, current);
    }
    ~Session() { std::fclose(editor.messages.error_stream); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Another file in a view of its own, which becomes current.
    void add_file(std::initializer_list<const char*> lines, LineNumber current = 1) {
        auto file = std::make_unique<FileDescriptor>();
        for (const char* text : lines) file->lines.append(text);
        editor.ring.add_file(std::move(file), editor.view_defaults);
        editor.view()->current_line = editor.view()->focus_line = current;
        load_line_buffer(editor);
    }
    int run(std::string_view commands) { return execute_command_line(editor, commands); }
    // The cursor in the file area at a line and a 1-based file column.
    void cursor_at(LineNumber line, int column) {
        ViewDetails& view = *editor.view();
        set_focus_line(editor, line);
        view.current_area = Area::file;
        view.cursor_column = column - 1;
        view.verify_offset = 1;
    }
    void on_command_line() { editor.view()->current_area = Area::command; }
    std::string text(const ViewDetails* view = nullptr) {
        commit_line_buffer(editor);
        std::string all;
        const LineList& lines = (view ? view->file : editor.file())->lines;
        for (LineNode* line = lines.top()->next; line != lines.bottom(); line = line->next) all += line->text + "\n";
        return all;
    }
    std::string messages() {
        std::FILE* stream = editor.messages.error_stream;
        std::fflush(stream);
        std::rewind(stream);
        std::string all;
        for (int c; (c = std::fgetc(stream)) != EOF;) all += static_cast<char>(c);
        return all;
    }
};

}  // namespace pux::testing
