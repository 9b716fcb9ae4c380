// The pre-parsed image: a parsed program as one self-contained byte block that an application can
// keep and hand back in place of the source, so that a program used often is parsed once. Reading
// checks every offset and number; an image that fails the checks is not a program.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rexx/tree/nodes.h"

namespace orvane {

std::string make_preparsed_image(const ParsedProgram& program);

// The header, size, format and trailer checks; the version text is not compared.
bool is_preparsed_image(std::string_view data);

// The program of an image, or null when the image is damaged. With the source it was made from,
// SOURCELINE and tracing show the text; without it they show empty lines.
std::unique_ptr<ParsedProgram> restore_preparsed_image(std::string_view image, std::optional<std::string_view> source);

}  // namespace orvane
