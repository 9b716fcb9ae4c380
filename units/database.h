// The definitions the program knows: units, prefixes, nonlinear functions and tables (one table for
// both), and unit lists, held for the whole run in hash tables whose order check mode and completion
// show. Definitions are kept as text and parsed only when a unit is used.
#pragma once

#include <array>
#include <cstdio>
#include <deque>
#include <forward_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace units {

// Where a definition stands; every record of one file points to the one copy of its name.
struct DefinitionSite {
    const std::string* file = nullptr;
    int line = 0;
};

struct UnitDef {
    std::string name{};
    std::string definition{};
    DefinitionSite site{};
};

struct PrefixDef {
    std::string name{};  // without the final '-'
    std::string definition{};
    DefinitionSite site{};
};

// One direction of a nonlinear function.
struct FunctionType {
    std::optional<std::string> argname{};
    std::optional<std::string> bodytext{};  // none for an inverse that was not given
    std::optional<std::string> argunits{};  // none: any argument is accepted
    std::optional<double> lowlimit{};
    std::optional<double> highlimit{};
    bool lowlimitopen = false;
    bool highlimitopen = false;
};

struct Point {
    double x = 0;
    double y = 0;
};

// A nonlinear function, or a piecewise-linear table when table holds points.
struct FunctionDef {
    std::string name{};
    FunctionType forward{};
    FunctionType inverse{};
    std::optional<std::vector<Point>> table{};
    std::string outputunit{};
    bool noerror = false;
    DefinitionSite site{};
};

struct UnitListDef {
    std::string name{};
    std::string definition{};
    DefinitionSite site{};
};

// The names no definition may take.
inline constexpr std::array<std::string_view, 13> builtin_names = {
    "sin", "cos", "tan", "ln", "log", "log2", "exp", "acos", "atan", "asin", "sqrt", "cuberoot", "per"};

// What the record builders need to word their messages.
struct Diagnostics {
    std::string program;
    bool check = false;  // redefinitions are reported only when checking
    std::FILE* stream = stderr;
};

enum class BuildResult { ok, error, memory };

class Database {
public:
    static constexpr size_t unit_buckets = 101;
    static constexpr size_t name_buckets = 128;

    // The file name that the records read from it share.
    const std::string* remember_file(std::string name);

    BuildResult newunit(const std::string& name, const std::string& definition, int& count, DefinitionSite site,
                        Diagnostics& diagnostics);
    BuildResult newprefix(std::string name, const std::string& definition, int& count, DefinitionSite site,
                          Diagnostics& diagnostics);
    BuildResult newtable(const std::string& name, const std::string& definition, int& count, DefinitionSite site,
                         Diagnostics& diagnostics);
    BuildResult newfunction(const std::string& name, const std::string& definition, int& count, DefinitionSite site,
                            Diagnostics& diagnostics);
    BuildResult newalias(const std::string& name, const std::string& definition, DefinitionSite site,
                         Diagnostics& diagnostics);

    const UnitDef* findunitdef(std::string_view name) const;
    const PrefixDef* longestprefix(std::string_view text) const;
    const FunctionDef* findfunction(std::string_view name) const;
    const UnitListDef* findunitlist(std::string_view name) const;

    // True for a primitive unit: its definition is marked with '!'.
    bool isbaseunit(const std::string* name) const;
    bool isdimlessbase(const std::string* name) const;

    // The tables in their stated order: buckets in turn, each chain from its head.
    template <typename Visit>
    void each_unit(Visit visit) const {
        for (const auto& bucket : units_)
            for (const UnitDef& unit : bucket) visit(unit);
    }
    template <typename Visit>
    void each_prefix(Visit visit) const {
        for (const auto& bucket : prefixes_)
            for (const PrefixDef& prefix : bucket) visit(prefix);
    }
    template <typename Visit>
    void each_function(Visit visit) const {
        for (const auto& bucket : functions_)
            for (const FunctionDef& function : bucket) visit(function);
    }
    const std::deque<UnitListDef>& unitlists() const { return unitlists_; }

    static size_t unithash(std::string_view name);
    static size_t namehash(std::string_view name);

private:
    UnitDef* find_unit(std::string_view name);
    FunctionDef* find_function(std::string_view name);
    FunctionDef& function_record(const std::string& name, int& count, DefinitionSite site, Diagnostics& diagnostics,
                                 std::string_view kind);
    BuildResult copyfunction(const std::string& name, std::string_view source, int& count, DefinitionSite site,
                             Diagnostics& diagnostics);

    // The buckets give the order the tables are shown in; the indexes find a name at once however
    // many share its bucket.
    std::array<std::forward_list<UnitDef>, unit_buckets> units_;
    std::unordered_map<std::string_view, UnitDef*> unit_index_;
    std::unordered_map<std::string_view, FunctionDef*> function_index_;
    std::array<std::forward_list<PrefixDef>, name_buckets> prefixes_;
    std::array<std::forward_list<FunctionDef>, name_buckets> functions_;
    std::deque<UnitListDef> unitlists_;
    std::deque<std::string> files_;
};

// Reads an interval's endpoints into lower and upper.
enum class IntervalResult { ok, not_increasing, malformed };
IntervalResult extract_interval(std::string_view lower_text, std::optional<std::string_view> upper_text,
                                std::optional<double>& lower, std::optional<double>& upper);

}  // namespace units
