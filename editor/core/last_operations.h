// The operands that a command given without operands repeats: the last CHANGE, LOCATE, FIND and
// their kin, one text for each, as the lastop item and SET LASTOP name them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pux {

enum class LastOp : std::uint8_t { alter, change, clocate, count, find, locate, schange, tfind, search };

struct LastOperationName {
    std::string_view command;
    int min_abbrev;
};

inline constexpr std::array<LastOperationName, 9> last_operation_names = {{
    {"alter", 2},
    {"change", 1},
    {"clocate", 2},
    {"count", 3},
    {"find", 1},
    {"locate", 1},
    {"schange", 3},
    {"tfind", 2},
    {"search", 3},
}};

class LastOperations {
public:
    const std::string& get(LastOp op) const { return texts_[static_cast<size_t>(op)]; }
    void set(LastOp op, std::string_view text) { texts_[static_cast<size_t>(op)].assign(text); }

private:
    std::array<std::string, last_operation_names.size()> texts_;
};

}  // namespace pux
