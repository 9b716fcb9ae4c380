// Splitting a string by a PARSE template: patterns cut it into pieces, and each piece is divided
// into blank-delimited words among its targets, the last target taking the rest.
#pragma once

#include <string>
#include <string_view>

#include "rexx/tree/nodes.h"

namespace orvane {

// What the template needs of the running program.
class TemplateActions {
public:
    bool caseless = false;
    // A target (or a placeholder) receives its piece.
    virtual void assign(const TemplateItem& target, std::string_view piece) = 0;
    // A positional pattern's number, or a variable pattern's text.
    virtual std::string evaluate(const Expr& e) = 0;
    virtual int64_t whole_number(const std::string& text) = 0;

protected:
    ~TemplateActions() = default;
};

// Applies items [begin, end) of a template (one comma-separated part) to one source string.
void parse_with_template(std::string_view source, const std::vector<TemplateItem>& items, size_t begin, size_t end,
                         TemplateActions& actions);

}  // namespace orvane
