// Error texts in the user's language: ORVANE_LANG names the language and ORVANE_LANG_DIR the
// directory of its message file (CODE.mtb). Nothing in the file is trusted: an entry that points
// outside the file is reported as corrupt, and any failure only puts a note before the English text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rexx/messages/languages.h"

namespace orvane {

class MessageCatalog {
public:
    static MessageCatalog& instance();

    // The stored text of number.subcode ('|' and names included) in the chosen language; when the
    // language file cannot give it, the English text and a note "(why) " that goes before the
    // text once it is filled, so that nothing in the note is read as a conversion or a name.
    struct StoredText {
        std::string note;
        std::string text;
    };
    StoredText stored_text(int number, int subcode, bool english_only);
    // The language whose line layouts the error lines use.
    const LanguageTexts& language();
    // Forgets the loaded file, so that the environment is read again (tests).
    void reset();

private:
    struct Entry {
        int32_t number, subcode;
        uint32_t length, offset;
    };
    // Loads the file once; on failure the note says why and the next call tries again.
    bool load(std::string& note);

    size_t language_ = 0;
    bool loaded_ = false;
    std::string path_;
    uint64_t file_size_ = 0;
    std::vector<Entry> index_;
};

}  // namespace orvane
