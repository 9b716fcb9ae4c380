/*
 * Turns one line of an archiver's listing into a member, a line to skip or a line to report.
 * parse_listing_line picks the reader for the format; the reader takes the line apart from left to
 * right with Tokens, fills a FileStatus and returns it through member or own_file. Several readers
 * first skip lines by their shape, such as a missing colon in a fixed column, and reject a line
 * that passes this test but lacks a field. Times go through the calendar record in the context,
 * which is shared between lines; the rpm reader alone gets its time ready-made.
 */
#include "drumo/listing.h"

#include "drumo/dialog.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

namespace drumo {

namespace {

// Walks a line token by token; separators are blanks and tabs plus those a field adds.
class Tokens {
public:
    // The line is not copied, and the tokens handed out are views into it, so the text must
    // outlive both.
    explicit Tokens(std::string_view line) : line_(line) {}

    // Runs of separators count as one, so an empty column vanishes and the next one moves up. The
    // extra separators hold for this call alone: on "root/wheel 12", next("/") gives "root" and a
    // plain next() then gives "wheel". A returned token has at least one character; at the end of
    // the line the result is empty, however often it is asked for.
    std::optional<std::string_view> next(std::string_view extra = {}) {
        auto separator = [&](char c) { return c == ' ' || c == '\t' || extra.find(c) != std::string_view::npos; };
        while (pos_ < line_.size() && separator(line_[pos_])) ++pos_;
        if (pos_ >= line_.size()) return std::nullopt;
        size_t start = pos_;
        while (pos_ < line_.size() && !separator(line_[pos_])) ++pos_;
        std::string_view token = line_.substr(start, pos_ - start);
        if (pos_ < line_.size()) ++pos_;  // the separator that ended the token
        return token;
    }
    // Everything after the separators that follow the current position.
    std::optional<std::string_view> rest() {
        while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
        if (pos_ >= line_.size()) return std::nullopt;
        std::string_view out = line_.substr(pos_);
        pos_ = line_.size();
        return out;
    }

private:
    std::string_view line_;
    size_t pos_ = 0;
};

// Tells the two tar date forms apart. month_number cannot do this, as it answers 0 both for
// January and for a word it does not know.
bool is_month(std::string_view text) {
    static constexpr std::string_view months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Mai", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (auto m : months)
        if (text == m) return true;
    return false;
}

bool starts_with_digit(std::string_view token) {
    return !token.empty() && token[0] >= '0' && token[0] <= '9';
}

// strtol needs a terminated string, which a view into the line is not, hence the copy. Reading
// stops at the first character that is no digit, so "20:33" gives 20, and text without a leading
// number gives 0.
long number(std::string_view token) {
    return std::strtol(std::string(token).c_str(), nullptr, 10);
}
int64_t big_number(std::string_view token) {
    return std::strtoll(std::string(token).c_str(), nullptr, 10);
}

// The account table is asked first, and a token it does not know is read as a decimal id.
unsigned owner_id(const AccountTable& table, std::string_view token) {
    if (auto id = table.id_by_name(token)) return *id;
    return static_cast<unsigned>(number(token));
}

// The calendar counts years from 1900, with the century turning at 70: 69 becomes 169 (2069),
// while 70 stays 70 (1970).
int two_digit_year(long y) {
    return y < 70 ? static_cast<int>(y) + 100 : static_cast<int>(y);
}

int64_t convert(ListingContext& context) {
    return local_time_from_fields(context.calendar);
}

// Member names of every format: a name that ends in '/' is a directory.
ListingLine member(ListingLine::Kind kind, std::string name, FileStatus status) {
    // The kind is the caller's decision; the name is not looked at here.
    return {kind, std::move(name), status};
}

// A file member of a format that names no owner belongs to the user, as it would once extracted.
ListingLine own_file(std::string_view name, FileStatus status, const ListingContext& context) {
    status.uid = context.own_uid;
    status.gid = context.own_gid;
    return member(ListingLine::Kind::file, std::string(name), status);
}

const ListingLine rejected{ListingLine::Kind::rejected, {}, {}};
const ListingLine skipped{};

FileStatus fresh_status() {
    FileStatus status;
    status.nlink = 1;
    return status;
}

// Expects mode, owner/group, size, date, time and name, in that order. The mode must be exactly
// ten characters, the type letter and nine permissions.
ListingLine parse_tar(std::string_view line, ListingContext& context) {
    Tokens tokens(line);
    FileStatus status = fresh_status();
    auto mode = tokens.next();
    if (!mode || mode->size() != 10) return rejected;
    status.mode = mode_string_to_mode(*mode);
    // The slash is a separator for the owner only, so that the following plain next() finds the
    // group.
    auto owner = tokens.next("/");
    if (!owner) return rejected;
    status.uid = owner_id(context.users, *owner);
    auto group = tokens.next();
    if (!group) return rejected;
    status.gid = owner_id(context.groups, *group);
    auto size = tokens.next();
    if (!size || !starts_with_digit(*size)) return rejected;
    status.size = big_number(*size);
    auto date = tokens.next();
    if (!date) return rejected;
    CalendarFields& cal = context.calendar;
    cal.second = 0;
    // Two date forms occur: "Mar 5 10:20 2024", with the year after the time, and "2024-03-05
    // 10:20". Both end up as year 124, month 2, day 5.
    if (is_month(*date)) {
        cal.month = month_number(*date);
        // The declarators of one declaration are evaluated from left to right, so the tokens are
        // taken in column order. Reordering the names would shift the fields.
        auto day = tokens.next(), hour = tokens.next(":"), minute = tokens.next(), year = tokens.next();
        if (!day || !hour || !minute || !year) return rejected;
        cal.day = static_cast<int>(number(*day));
        cal.hour = static_cast<int>(number(*hour));
        cal.minute = static_cast<int>(number(*minute));
        cal.year = static_cast<int>(number(*year)) - 1900;
    } else {
        // The length check keeps the substr calls below within the token, as substr throws when
        // its start lies past the end.
        if (date->size() < 8) return rejected;
        cal.year = static_cast<int>(number(date->substr(0, 4))) - 1900;
        cal.month = static_cast<int>(number(date->substr(5, 2))) - 1;
        cal.day = static_cast<int>(number(date->substr(8)));
        auto hour = tokens.next(":"), minute = tokens.next();
        if (!hour || !minute) return rejected;
        cal.hour = static_cast<int>(number(*hour));
        cal.minute = static_cast<int>(number(*minute));
    }
    auto rest = tokens.rest();
    if (!rest) return rejected;
    std::string_view name = *rest;
    // A link line shows its target after the name. The target is cut off while the name is still
    // escaped, before decoding can put other characters into it.
    std::string_view cut = line[0] == 'l' ? " -> " : line[0] == 'h' ? " link to " : "";
    if (!cut.empty())
        if (size_t at = name.find(cut); at != std::string_view::npos) name = name.substr(0, at);
    status.mtime = convert(context);
    std::string decoded = decode_tar_name(name);
    // This is the entry for the top of the archive itself, which adds no member.
    if (decoded == "./") return skipped;
    bool directory = decoded.ends_with('/') || decoded == "." || line[0] == 'd';
    return member(directory ? ListingLine::Kind::directory : ListingLine::Kind::file, std::move(decoded), status);
}

// Expects path, size, time, an optional digest, mode, owner and group. The time is already in
// seconds, so the shared calendar is neither read nor changed.
ListingLine parse_rpm(std::string_view line, ListingContext& context) {
    Tokens tokens(line);
    FileStatus status = fresh_status();
    auto path = tokens.next();
    if (!path) return rejected;
    auto size = tokens.next();
    if (!size || !starts_with_digit(*size)) return rejected;
    status.size = big_number(*size);
    auto mtime = tokens.next();
    if (!mtime) return rejected;
    status.mtime = big_number(*mtime);
    auto digest = tokens.next("/");
    if (!digest) return rejected;
    // The digest column may be empty, and Tokens then delivers the mode in its place. Length
    // decides: "0100644" has 7 characters and is taken as the mode, while a digest of 32 is passed
    // over and the mode read after it.
    std::optional<std::string_view> mode = digest;
    if (digest->size() > 20) mode = tokens.next("/");
    if (!mode) return rejected;
    // The mode is octal and includes the file type, which S_ISDIR tests further down.
    status.mode = static_cast<mode_t>(std::strtoul(std::string(*mode).c_str(), nullptr, 8));
    auto owner = tokens.next("/");
    if (!owner) return rejected;
    status.uid = owner_id(context.users, *owner);
    auto group = tokens.next();
    if (!group) return rejected;
    status.gid = owner_id(context.groups, *group);
    std::string name(*path);
    if (name == "./") return skipped;
    bool directory = name.ends_with('/') || name == "." || S_ISDIR(status.mode);
    return member(directory ? ListingLine::Kind::directory : ListingLine::Kind::file, std::move(name), status);
}

bool is_date_field(std::string_view t) {
    // yy-Mon-dd or dd-Mon-yy
    size_t a = t.find('-'), b = t.rfind('-');
    // Two different hyphens are needed, with a digit at the start and after the last one.
    // "24-Mar-05" passes; "-rw-r--r--" fails on its first character.
    return a != std::string_view::npos && b != a && starts_with_digit(t) && b + 1 < t.size() &&
           starts_with_digit(t.substr(b + 1));
}

bool is_clock_field(std::string_view t) {
    size_t colon = t.find(':');
    return colon != std::string_view::npos && colon > 0 && starts_with_digit(t) && colon + 1 < t.size() &&
           starts_with_digit(t.substr(colon + 1));
}

ListingLine parse_zip(std::string_view line, ListingContext& context) {
    // A member line is known by its fields: a date and a time as the eighth and ninth.
    Tokens probe(line);
    // Fields past the end of the line stay empty, so short headings and totals fail the test below
    // and are skipped without a message.
    std::optional<std::string_view> fields[9];
    for (auto& field : fields) field = probe.next();
    if (!fields[7] || !fields[8] || !is_date_field(*fields[7]) || !is_clock_field(*fields[8])) return skipped;
    // The line is read a second time from the start, because the date and time, taken whole by the
    // probe, must now be split at '-' and ':'.
    Tokens tokens(line);
    FileStatus status = fresh_status();
    auto mode = tokens.next();
    // A mode column of another width is not in the ten-character form, so such members get plain
    // read and write permissions.
    status.mode = mode && mode->size() == 10 ? mode_string_to_mode(*mode) : mode_string_to_mode("-rw-rw-rw-");
    if (!tokens.next() || !tokens.next()) return rejected;
    auto size = tokens.next();
    if (!size || !starts_with_digit(*size)) return rejected;
    status.size = big_number(*size);
    // Passes over the three columns between the size and the date.
    if (!tokens.next() || !tokens.next() || !tokens.next()) return rejected;
    auto year = tokens.next("-"), month = tokens.next("-"), day = tokens.next();
    auto hour = tokens.next(":"), minute = tokens.next(":");
    if (!year || !month || !day || !hour || !minute) return rejected;
    CalendarFields& cal = context.calendar;
    cal.year = two_digit_year(number(*year));
    cal.month = month_number(*month);
    cal.day = static_cast<int>(number(*day));
    cal.hour = static_cast<int>(number(*hour));
    cal.minute = static_cast<int>(number(*minute));
    cal.second = 0;
    auto name = tokens.rest();
    if (!name) return rejected;
    status.mtime = convert(context);
    return own_file(*name, status, context);
}

ListingLine parse_lha(std::string_view line, ListingContext& context) {
    // A member line has the colon of its time in column 55 or 61, counted from 0; the position
    // also tells how many columns precede the month.
    bool at55 = line.size() > 55 && line[55] == ':';
    bool at61 = line.size() > 61 && line[61] == ':';
    if (!at55 && !at61) return skipped;
    // substr(1) would throw on an empty line, but the colon test above has already let through
    // only lines longer than 55 characters.
    if ((line.size() > 34 && line[34] == '*') || line.substr(1).starts_with("Total")) return skipped;
    Tokens tokens(line);
    FileStatus status = fresh_status();
    auto permissions = tokens.next();
    if (!permissions) return rejected;
    // This test must come before the one for length: "[generic]" also has nine characters and
    // would otherwise be taken for permissions. A bracketed entry has no owner columns, so the
    // user's own ids are used.
    if (permissions->starts_with('[')) {
        status.mode = mode_string_to_mode("-rw-r--r--");
        status.uid = context.own_uid;
        status.gid = context.own_gid;
    } else if (permissions->size() == 9) {
        // The nine permissions lack the type letter, so '-' for a regular file goes in front to
        // make up the ten characters.
        status.mode = mode_string_to_mode("-" + std::string(*permissions));
        auto owner = tokens.next("/"), group = tokens.next();
        if (!owner || !group) return rejected;
        status.uid = static_cast<unsigned>(number(*owner));
        status.gid = static_cast<unsigned>(number(*group));
    } else {
        return rejected;
    }
    auto packed = tokens.next();
    if (!packed || !starts_with_digit(*packed)) return rejected;
    auto size = tokens.next();
    if (!size || !starts_with_digit(*size)) return rejected;
    status.size = big_number(*size);
    if (!tokens.next() || !tokens.next()) return rejected;
    auto month = tokens.next();
    if (!month) return rejected;
    // The wider layout has one more column before the month, so the token just read is dropped for
    // the next one.
    if (at61) {
        month = tokens.next();
        if (!month) return rejected;
    }
    auto day = tokens.next(), hour = tokens.next(":"), minute = tokens.next();
    if (!day || !hour || !minute) return rejected;
    CalendarFields& cal = context.calendar;
    cal.month = month_number(*month);
    cal.day = static_cast<int>(number(*day));
    cal.hour = static_cast<int>(number(*hour));
    cal.minute = static_cast<int>(number(*minute));
    cal.second = 0;
    std::optional<std::string_view> name;
    // In this case no year is taken from the line: the year is set to 1970 and the name follows
    // the minute directly.
    if (line.size() > 41 && line[41] == '-') {
        cal.year = 70;
        name = tokens.rest();
    } else {
        auto year = tokens.next();
        if (!year) return rejected;
        cal.year = static_cast<int>(number(*year)) - 1900;
        name = tokens.rest();
    }
    if (!name) return rejected;
    status.mtime = convert(context);
    return member(ListingLine::Kind::file, std::string(*name), status);
}

ListingLine parse_arc(std::string_view line, ListingContext& context) {
    // Only a line with a colon in column 63 is a member; the length test keeps the index within
    // the line.
    if (line.size() < 64 || line[63] != ':') return skipped;
    Tokens tokens(line);
    FileStatus status = fresh_status();
    auto name = tokens.next();
    auto length = tokens.next();
    if (!name || !length || !starts_with_digit(*length)) return rejected;
    status.size = big_number(*length);
    if (!tokens.next() || !tokens.next()) return rejected;
    auto packed = tokens.next();
    if (!packed || !starts_with_digit(*packed)) return rejected;
    auto day = tokens.next(), month = tokens.next(), year = tokens.next(), hour = tokens.next(":");
    auto minute = tokens.next();
    // One more token must follow the time, though its value is not used.
    if (!day || !month || !year || !hour || !minute || !tokens.next()) return rejected;
    CalendarFields& cal = context.calendar;
    cal.day = static_cast<int>(number(*day));
    cal.month = month_number(*month);
    cal.year = two_digit_year(number(*year));
    int h = static_cast<int>(number(*hour));
    // The minute carries the half of the day as its last letter. "1:05p" gives hour 1 and minute
    // "05p", which become 13 and 5.
    char half = minute->back();
    // 12:xxp is just past noon and 12:xxa just past midnight.
    if (half == 'p' && h != 12) h += 12;
    // The two tests cannot both apply, since half holds a single letter; 12:30a becomes 0:30.
    if (half == 'a' && h == 12) h = 0;
    cal.hour = h;
    cal.minute = static_cast<int>(number(minute->substr(0, minute->size() - 1)));
    cal.second = 0;
    status.mtime = convert(context);
    status.mode = S_IFREG | 0644;
    return own_file(*name, status, context);
}

ListingLine parse_rar(std::string_view line, ListingContext& context) {
    if (line.size() <= 48 || line[48] != ':') return skipped;
    Tokens tokens(line);
    FileStatus status = fresh_status();
    auto name = tokens.next();
    auto size = tokens.next();
    if (!name || !size || !starts_with_digit(*size)) return rejected;
    status.size = big_number(*size);
    if (!tokens.next() || !tokens.next()) return rejected;
    auto date = tokens.next(), clock = tokens.next();
    if (!date || !clock || !tokens.next()) return rejected;
    CalendarFields& cal = context.calendar;
    // A date such as "05-03-24" gives day 5, month 2 and year 124. With another width the date of
    // the previous line stays in the shared record; the clock below works likewise.
    if (date->size() == 8) {
        cal.day = static_cast<int>(number(date->substr(0, 2)));
        cal.month = static_cast<int>(number(date->substr(3, 2))) - 1;
        cal.year = two_digit_year(number(date->substr(6, 2)));
    }
    if (clock->size() == 5) {
        cal.hour = static_cast<int>(number(clock->substr(0, 2)));
        cal.minute = static_cast<int>(number(clock->substr(3, 2)));
    }
    cal.second = 0;
    status.mtime = convert(context);
    // No mode is taken from this listing, so the member gets the usual regular file permissions.
    status.mode = S_IFREG | 0644;
    return own_file(*name, status, context);
}

ListingLine parse_zoo(std::string_view line, ListingContext& context) {
    if (line.size() <= 50) return skipped;
    Tokens tokens(line);
    FileStatus status = fresh_status();
    auto length = tokens.next();
    if (!length || !starts_with_digit(*length)) return rejected;
    status.size = big_number(*length);
    auto factor = tokens.next(), packed = tokens.next();
    if (!factor || !starts_with_digit(*factor) || !packed || !starts_with_digit(*packed)) return rejected;
    auto day = tokens.next(), month = tokens.next(":"), year = tokens.next(), hour = tokens.next(":");
    auto minute = tokens.next(":"), second = tokens.next();
    if (!day || !month || !year || !hour || !minute || !second) return rejected;
    auto mode = tokens.next();
    if (!mode) return rejected;
    CalendarFields& cal = context.calendar;
    cal.day = static_cast<int>(number(*day));
    cal.month = month_number(*month);
    cal.year = two_digit_year(number(*year));
    cal.hour = static_cast<int>(number(*hour));
    cal.minute = static_cast<int>(number(*minute));
    cal.second = static_cast<int>(number(*second));
    mode_t bits = static_cast<mode_t>(std::strtoul(std::string(*mode).c_str(), nullptr, 8));
    // An octal mode without type bits is made a regular file: 644 becomes 0100644, while 100644
    // already has its type and stays as it is.
    status.mode = (bits & S_IFMT) ? bits : (bits | S_IFREG);
    auto name = tokens.rest();
    if (!name) return rejected;
    status.mtime = convert(context);
    return own_file(*name, status, context);
}

}  // namespace

// Modes without a reader of their own fall to tar, so a new archive mode needs a case here if its
// listing looks different.
ListingFormat listing_format(LoginMode mode) {
    switch (mode) {
    case LoginMode::zoo: return ListingFormat::zoo;
    case LoginMode::zip: return ListingFormat::zip;
    case LoginMode::lha: return ListingFormat::lha;
    case LoginMode::arc: return ListingFormat::arc;
    case LoginMode::rpm: return ListingFormat::rpm;
    case LoginMode::rar: return ListingFormat::rar;
    default: return ListingFormat::tar;
    }
}

// The switch has no default, so a compiler that checks enum switches can point out a format
// without a reader. The return after it serves a value outside the enum.
ListingLine parse_listing_line(ListingFormat format, std::string_view line, ListingContext& context) {
    switch (format) {
    case ListingFormat::tar: return parse_tar(line, context);
    case ListingFormat::zoo: return parse_zoo(line, context);
    case ListingFormat::zip: return parse_zip(line, context);
    case ListingFormat::lha: return parse_lha(line, context);
    case ListingFormat::arc: return parse_arc(line, context);
    case ListingFormat::rpm: return parse_rpm(line, context);
    case ListingFormat::rar: return parse_rar(line, context);
    }
    return skipped;
}

std::string rejected_message(ListingFormat format, std::string_view line) {
    // Indexed by the enum's value, so the order must match ListingFormat: zip is 2 and gives
    // "unknown zipinfo*".
    static constexpr std::string_view names[] = {"tar", "zoo", "zip", "lha", "arc", "rpm", "rar"};
    return "unknown " + std::string(names[static_cast<int>(format)]) + "info*" + field(line);
}

std::string decode_tar_name(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        // A backslash that ends the name has nothing to escape and is kept.
        if (c != '\\' || i + 1 >= name.size()) {
            out += c;
            continue;
        }
        char e = name[i + 1];
        if (e >= '0' && e <= '7') {
            int value = 0, digits = 0;
            size_t j = i + 1;
            // At most three octal digits belong to the escape: "\1012" is 1*64 + 0*8 + 1 = 65, an
            // 'A', followed by a plain '2'.
            while (digits < 3 && j < name.size() && name[j] >= '0' && name[j] <= '7') {
                value = value * 8 + (name[j] - '0');
                ++j;
                ++digits;
            }
            out += static_cast<char>(value);
            // Stops on the last digit, because the loop's own step moves past it.
            i = j - 1;
            continue;
        }
        switch (e) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case '?': out += '\x7f'; break;
        // An unknown escape is kept whole, backslash included.
        default:
            out += '\\';
            out += e;
            break;
        }
        ++i;
    }
    return out;
}

int month_number(std::string_view text) {
    static constexpr std::string_view months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Handled apart because the table's index is the month's number; a thirteenth entry would
    // shift the later months.
    if (text == "Mai") return 4;
    for (int i = 0; i < 12; ++i)
        if (text == months[i]) return i;
    return 0;
}

}  // namespace drumo
