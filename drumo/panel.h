// The statistics panel at the right of the screen and the path line at the top: the file
// specification, the disk name and free space, and the counts of all, matching and tagged files of
// the log-in or of the current directory.
#pragma once

#include "drumo/app.h"

namespace drumo {

// The free space (and the disk name) of the file system that holds a log-in's path.
void query_disk_info(Login& login, bool with_name);
void query_free_space(App& app);
// The log-in's counts on rows 9 to 16, for the progress of a scan as well.
void show_counts(App& app, const Counts& counts);

void show_disk_panel(App& app);
void show_dir_panel(App& app, const DirNode& dir);
void show_dir_info(App& app, const DirNode& dir);
void show_file_info(App& app, const FileNode& file);
void show_file_name(App& app, const FileNode& file);
void show_disk_tagged(App& app);
void show_dir_tagged(App& app, const DirNode& dir);
void show_free_space(App& app);
void show_file_spec(App& app);
void show_disk_name(App& app);

}  // namespace drumo
