// The windows and commands of the file manager, each in its own file, as the directory window and
// the file window reach them.
#pragma once

#include <optional>
#include <string>

#include "drumo/app.h"
#include "drumo/scan.h"

namespace drumo {

// Log-in: 0 a new tree, 1 the kept disk log-in restored, -1 nothing changed.
int enter_login(App& app, const std::string& path);
std::optional<std::string> ask_login_path(App& app, const std::string& start);

// Reads a directory while the screen shows progress and ESC offers to quit.
bool read_with_progress(App& app, DirNode& dir, int depth);
void read_whole_subtree(App& app, DirNode& dir);

// The directory window: returns 'q', 'Q', 'l', 'L', 'p' or 'P'.
int dir_window(App& app);
void draw_dir_tree(App& app);
// The file window: returns 27, 13 or '.'.
int run_file_window(App& app, DirNode& dir);
// The file list of a directory in the current file window, nothing highlighted.
void redraw_file_window(App& app, DirNode& dir);

// Commands run on files (editor, typed commands, pipes, user commands) and the file specification.
int edit_file(App& app, FileNode& file);
int execute_command(App& app, DirNode& dir, FileNode* file);
int pipe_file(App& app, FileNode& file);
int file_user_commands(App& app, FileNode& file, int key);
int dir_user_commands(App& app, DirNode& dir, int key);
bool file_spec_prompt(App& app);
void change_file_spec(App& app, const std::string& spec);

// Viewing.
int view_file(App& app, FileNode& file);
int hex_view(App& app, FileNode& file);

// Owners, groups and modes of one node.
bool change_file_mode_command(App& app, FileNode& file);
bool change_dir_mode_command(App& app, DirNode& dir);
bool change_owner_command(App& app, const std::string& path, FileStatus& status, bool group);
std::optional<std::string> edit_mode_string(App& app, std::string text);
std::optional<unsigned> ask_new_id(App& app, bool group, std::optional<unsigned> current);

}  // namespace drumo
