// Splitting a string by a PARSE template: patterns cut it into pieces, and each piece is divided
// into blank-delimited words among its targets, the last target taking the rest.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "rexx/tree/nodes.h"

namespace orvane {

struct TemplateActions {
    std::function<void(const TemplateItem& target, std::string_view piece)> assign;
    // A positional pattern's number, or a variable pattern's text.
    std::function<std::string(const Expr& e)> evaluate;
    std::function<int64_t(const std::string& text)> whole_number;
    bool caseless = false;
};

// Applies items [begin, end) of a template (one comma-separated part) to one source string.
void parse_with_template(std::string_view source, const std::vector<TemplateItem>& items, size_t begin, size_t end,
                         const TemplateActions& actions);

}  // namespace orvane
