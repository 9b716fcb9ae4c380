// The readers of archive listings: the first byte chooses the format, the rest is the archiver's
// output, read line by line into a tree as an archive's contents are.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "drumo/archive_login.h"
#include "drumo/listing.h"
#include "drumo/modes.h"
#include "drumo/tree.h"
#include "fuzz/sandbox.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::enter_sandbox(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using drumo::ListingFormat;
    constexpr ListingFormat formats[] = {ListingFormat::tar, ListingFormat::zoo, ListingFormat::zip, ListingFormat::lha,
                                         ListingFormat::arc, ListingFormat::rpm, ListingFormat::rar};
    if (size == 0) return 0;
    static const drumo::AccountTable users = [] {
        drumo::AccountTable table;
        table.add(0, "root");
        table.add(1000, "user");
        return table;
    }();
    drumo::Tree tree;
    drumo::ListingContext context{users, users, 1000, 1000};
    drumo::ListingObserver observer;
    drumo::read_listing(tree, {reinterpret_cast<const char*>(data) + 1, size - 1},
                        formats[data[0] % std::size(formats)], context, observer);
    return 0;
}
