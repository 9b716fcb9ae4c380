// Reading an archive into a tree: the lister runs through the shell with its output on a pipe, and
// each line of the listing goes through the reader of its format into the tree.
#pragma once

#include <string>

#include "drumo/listing.h"
#include "drumo/tree.h"

namespace drumo {

class ListingObserver {
public:
    virtual ~ListingObserver() = default;
    virtual void poll() {}
    virtual void progress() {}
    virtual void rejected(const std::string& /*message*/) {}
    virtual void internal_error(const std::string& /*message*/) {}
};

// Reads every line of a listing text into the tree and folds its top.
void read_listing(Tree& tree, std::string_view text, ListingFormat format, ListingContext& context,
                  ListingObserver& observer);

// Runs the listing command and reads its output; the result is the command's exit status, or -1
// when it could not be started.
int read_archive(Tree& tree, const std::string& command, ListingFormat format, ListingContext& context,
                 ListingObserver& observer);

}  // namespace drumo
