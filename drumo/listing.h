// Readers of archive listings: one pure line parser for each listing format, turning a line of an
// archiver's output into a member with its attributes, a line to skip, or a line to report.
#pragma once

#include <string>
#include <string_view>

#include "drumo/archive_method.h"
#include "drumo/calendar.h"
#include "drumo/modes.h"
#include "drumo/tree.h"

namespace drumo {

enum class ListingFormat { tar, zoo, zip, lha, arc, rpm, rar };

ListingFormat listing_format(LoginMode mode);

struct ListingContext {
    const AccountTable& users;
    const AccountTable& groups;
    unsigned own_uid = 0, own_gid = 0;
    // One record for the whole listing: fields a line does not set keep the previous line's.
    CalendarFields calendar{};
};

struct ListingLine {
    enum class Kind { skip, rejected, file, directory } kind = Kind::skip;
    std::string name;
    FileStatus status;
};

ListingLine parse_listing_line(ListingFormat format, std::string_view line, ListingContext& context);

// The text shown for a line the format's reader could not read: "unknown tarinfo*LINE" and so on.
std::string rejected_message(ListingFormat format, std::string_view line);

// Decodes the escapes tar writes in names: \\, \n, \t and \ooo.
std::string decode_tar_name(std::string_view name);

// The month of an abbreviation ("May" and "Mai" alike); January for an unknown one.
int month_number(std::string_view text);

}  // namespace drumo
