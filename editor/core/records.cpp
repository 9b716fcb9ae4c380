#include "editor/core/records.h"

#include <algorithm>

namespace pux {

ViewDetails& Ring::add_file(std::unique_ptr<FileDescriptor> file, const ViewSettings& settings) {
    ViewDetails view;
    view.settings = settings;
    view.file = file.get();
    ++file->views_showing;
    files_.push_back(std::move(file));
    current_ = views_.insert(empty() ? views_.end() : std::next(current_), std::move(view));
    return *current_;
}

Ring::Iterator Ring::add_view() {
    ViewDetails copy = *current_;
    // What PRESERVE saved belongs to the view it was saved in.
    copy.preserved.reset();
    // The marked block stays with the view that marked it, the one that shows it.
    copy.block_type = BlockType::none;
    copy.block_marking = false;
    copy.block_anchor = false;
    ++copy.file->views_showing;
    return views_.insert(std::next(current_), std::move(copy));
}

void Ring::remove_current() {
    if (empty()) return;
    FileDescriptor* file = current_->file;
    Iterator gone = current_;
    current_ = gone == views_.begin() ? std::next(gone) : std::prev(gone);
    views_.erase(gone);
    if (views_.empty()) current_ = views_.end();
    if (--file->views_showing == 0)
        files_.remove_if([file](const std::unique_ptr<FileDescriptor>& owned) { return owned.get() == file; });
}

Ring::Iterator Ring::find(const std::string& path, const std::string& name) {
    return std::find_if(views_.begin(), views_.end(),
                        [&](const ViewDetails& view) { return view.file->path == path && view.file->name == name; });
}

}  // namespace pux
