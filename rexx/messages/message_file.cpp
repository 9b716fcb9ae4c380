/*
 * Supplies message texts from a language file chosen through the environment, with the built-in
 * English to fall back on. load checks the file and keeps its index in memory; stored_text
 * searches that index and reads the one text it needs from disk at each call. A successful load is
 * remembered until reset, while a failed one is tried again at the next request and leaves a note
 * to go before the English text.
 */
#include "rexx/messages/message_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "rexx/messages/errors.h"
#include "rexx/messages/message_table.h"

namespace orvane {

namespace {

constexpr uint32_t expected_entries = 267;
constexpr size_t max_directory = 512;

// Casting each byte before its shift keeps the top one from overflowing an int, and the result
// does not depend on the host's byte order: 0b 01 00 00 gives 11 + 256 = 267.
uint32_t little_endian(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

MessageCatalog& MessageCatalog::instance() {
    static MessageCatalog catalog;
    return catalog;
}

void MessageCatalog::reset() {
    loaded_ = false;
    language_ = 0;
    index_.clear();
}

const LanguageTexts& MessageCatalog::language() {
    if (!loaded_) {
        std::string note;
        load(note);
    }
    return languages()[language_];
}

// False with an empty note means plain English; false with a note means a problem to be shown.
bool MessageCatalog::load(std::string& note) {
    if (loaded_) return true;
    language_ = 0;
    const char* chosen = std::getenv("ORVANE_LANG");
    if (!chosen || !*chosen) return false;
    std::string code(chosen);
    // The part before the first comma counts, and the comparison below is exact: "de,es" selects
    // "de", while "DE" is unsupported.
    code = code.substr(0, code.find(','));
    auto all = languages();
    auto match = std::find_if(all.begin(), all.end(), [&](const LanguageTexts& l) { return l.code == code; });
    if (match == all.end()) {
        note = fill_message("Unsupported native language \"%s\"", {code});
        return false;
    }
    if (match == all.begin()) return false;
    // Set before the file is checked, so that after a failure below the error lines still use the
    // chosen language's layouts, round English texts.
    language_ = static_cast<size_t>(match - all.begin());
    const LanguageTexts& texts = *match;
    const char* directory = std::getenv("ORVANE_LANG_DIR");
    if (!directory) {
        note = "Unable to determine where Orvane language files (*.mtb) are located. Set ORVANE_LANG_DIR.";
        return false;
    }
    if (std::strlen(directory) > max_directory) {
        note = fill_message("Length of \"%s\" exceeds the path's maximum", {directory});
        return false;
    }
    std::string path = std::string(directory) + "/" + code + ".mtb";
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        note = fill_message(texts.unopenable, {path});
        return false;
    }
    uint64_t size = static_cast<uint64_t>(file.tellg());
    file.seekg(0);
    unsigned char header[8];
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) {
        note = fill_message(texts.unreadable, {path});
        return false;
    }
    if (little_endian(header) != expected_entries) {
        note = fill_message(texts.wrong_count, {path});
        return false;
    }
    // The index follows the eight header bytes directly: 267 entries of 16 bytes, 4272 in all.
    std::vector<unsigned char> raw(size_t{expected_entries} * 16);
    if (!file.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size()))) {
        note = fill_message(texts.unreadable, {path});
        return false;
    }
    index_.clear();
    for (uint32_t i = 0; i < expected_entries; ++i) {
        const unsigned char* p = raw.data() + size_t{i} * 16;
        index_.push_back({static_cast<int32_t>(little_endian(p)), static_cast<int32_t>(little_endian(p + 4)),
                          little_endian(p + 8), little_endian(p + 12)});
    }
    path_ = std::move(path);
    file_size_ = size;
    loaded_ = true;
    return true;
}

MessageCatalog::StoredText MessageCatalog::stored_text(int number, int subcode, bool english_only) {
    // 102 gives the system's text for errno 2; subcode and language play no part.
    if (number > 100) return {.text = std::strerror(number - 100)};
    std::string english(find_message(number, subcode));
    if (english_only) return {.text = english};
    std::string note;
    if (!load(note)) return {.note = note.empty() ? std::string() : "(" + note + ") ", .text = english};
    const LanguageTexts& texts = languages()[language_];
    // The binary search needs entries rising by number, then subcode, and load keeps them in the
    // file's order.
    auto it = std::lower_bound(index_.begin(), index_.end(), std::pair(number, subcode), [](const Entry& e, auto key) {
        return e.number != key.first ? e.number < key.first : e.subcode < key.second;
    });
    if (it == index_.end() || it->number != number || it->subcode != subcode)
        return {.note = "(" + fill_message(texts.missing_text, {texts.code}) + ") ", .text = english};
    std::string text(it->length, '\0');
    std::ifstream file(path_, std::ios::binary);
    // Widening the offset first keeps the sum from wrapping round at 32 bits.
    bool inside = static_cast<uint64_t>(it->offset) + it->length <= file_size_;
    if (!inside || !file.seekg(it->offset) || !file.read(text.data(), static_cast<std::streamsize>(text.size())))
        return {.note = "(" + fill_message(texts.corrupt, {texts.code}) + ") ", .text = english};
    return {.text = text};
}

}  // namespace orvane
