/*
 * Rewrites a product until its names are primitive. expandnames replaces the names of one list by
 * the parsed text from definitionfor, and reducefully repeats this over both lists until neither
 * changes, then sorts and cancels. One replacement count runs through the whole reduction and
 * bounds definitions that lead back to themselves. Sums and pure numbers are reduced here first,
 * whereas dropdimless expects a product that is already reduced.
 */
#include "units/reduce.h"

#include <utility>

#include "units/parser.h"

namespace units {

namespace {

// A cycle of definitions that adds no names (a is b, b is 2 a) would replace the same entry for
// ever; a reduction that needs this many replacements is taken to be one.
constexpr long replacement_limit = 20000;

enum class Expansion { replaced, unchanged, failed };

// Takes off 's', then 'es', then turns 'ies' into 'y': 'bodies' is tried as 'bodie', 'bodi' and
// 'body'. The answer is the singular name, not its definition, so expandnames needs another round
// for that.
std::optional<std::string> singular_form(const Calculator& calc, std::string_view name, bool prefixes) {
    if (name.size() <= 2 || name.back() != 's') return std::nullopt;
    std::string copy(name.substr(0, name.size() - 1));
    if (definitionfor(calc, copy, prefixes)) return copy;
    if (copy.size() > 2 && copy.back() == 'e') {
        copy.pop_back();
        if (definitionfor(calc, copy, prefixes)) return copy;
    }
    if (copy.size() > 2 && copy.back() == 'i') {
        copy.back() = 'y';
        if (definitionfor(calc, copy, prefixes)) return copy;
    }
    return std::nullopt;
}

Expansion expandnames(Calculator& calc, UnitProduct& product, bool denominator, long& replacements) {
    NameList& list = denominator ? product.denominator : product.numerator;
    Expansion result = Expansion::unchanged;
    for (size_t i = 0; i < list.size(); ++i) {
        // The hole made at i may be filled at once by a name from the replacement, so the same
        // slot is examined again until it is empty or primitive.
        while (!list[i].empty()) {
            auto definition = definitionfor(calc, list[i], true);
            if (!definition) {
                // The first name without a definition is kept; reducefully takes its presence to
                // mean unknown_unit rather than bad_reduction.
                if (!calc.irreduciblename) calc.irreduciblename = list[i];
                return Expansion::failed;
            }
            // A '!' in the definition marks a primitive unit, whose name stays in the list.
            if (definition->find('!') != std::string::npos) break;
            if (++replacements > replacement_limit) return Expansion::failed;
            list[i].clear();
            UnitProduct replacement;
            // A definition never names a function's parameter, even while a function body is parsed.
            std::optional<ActiveParameter> parameter = std::exchange(calc.parameter, std::nullopt);
            ResultCode parsed = parseexpression(calc, replacement, *definition);
            calc.parameter = std::move(parameter);
            if (parsed != ResultCode::success) return Expansion::failed;
            ResultCode moved;
            // Below the line the definition is turned over: its factor divides, and its numerator
            // goes to the denominator.
            if (denominator) {
                product.factor /= replacement.factor;
                moved = moveproductnames(product.denominator, replacement.numerator);
                if (moved == ResultCode::success) moved = moveproductnames(product.numerator, replacement.denominator);
            } else {
                product.factor *= replacement.factor;
                moved = moveproductnames(product.numerator, replacement.numerator);
                if (moved == ResultCode::success)
                    moved = moveproductnames(product.denominator, replacement.denominator);
            }
            if (moved != ResultCode::success) return Expansion::failed;
            result = Expansion::replaced;
        }
    }
    return result;
}

}  // namespace

std::optional<std::string> definitionfor(const Calculator& calc, std::string_view name, bool prefixes) {
    if (const UnitDef* unit = calc.database.findunitdef(name)) return unit->definition;
    // Singulars come before prefixes: 'kilometers' can first become 'kilometer', which the next
    // round splits into prefix and unit.
    if (auto singular = singular_form(calc, name, prefixes)) return singular;
    if (!prefixes) return std::nullopt;
    const PrefixDef* prefix = calc.database.longestprefix(name);
    if (!prefix) return std::nullopt;
    std::string_view rest = name.substr(prefix->name.size());
    // The rest is looked up without prefixes, so at most one is taken off. A prefix standing alone
    // is accepted with an empty rest.
    if (!rest.empty() && !definitionfor(calc, rest, false)) return std::nullopt;
    return prefix->definition + " " + std::string(rest);
}

ResultCode reducefully(Calculator& calc, UnitProduct& product) {
    calc.irreduciblename.reset();
    long replacements = 0;
    // Expanding one list can put names into the other, so the passes go on until both are
    // unchanged.
    for (;;) {
        Expansion top = expandnames(calc, product, false, replacements);
        Expansion bottom = top == Expansion::failed ? top : expandnames(calc, product, true, replacements);
        if (top == Expansion::failed || bottom == Expansion::failed)
            return calc.irreduciblename ? ResultCode::unknown_unit : ResultCode::bad_reduction;
        if (top != Expansion::replaced && bottom != Expansion::replaced) break;
    }
    sortnames(product);
    cancelcommon(product);
    return ResultCode::success;
}

ResultCode requiredimensionless(Calculator& calc, UnitProduct& product) {
    if (auto code = reducefully(calc, product); code != ResultCode::success) return code;
    if (!has_no_names(product)) return ResultCode::not_dimensionless;
    releasenames(product);
    return ResultCode::success;
}

bool dropdimless(const Calculator& calc, UnitProduct& product) {
    // Comparing with an empty product shows whether a name is left that the test does not skip.
    // The factor is kept.
    if (productsdiffer(product, UnitProduct{}, calc.dimless_test())) return false;
    releasenames(product);
    return true;
}

ResultCode sumproducts(Calculator& calc, UnitProduct& a, UnitProduct& b) {
    if (auto code = reducefully(calc, a); code != ResultCode::success) return code;
    if (auto code = reducefully(calc, b); code != ResultCode::success) return code;
    // Nothing is skipped here, so dimensionless units must match as well. With m primitive, 3 ft +
    // 2 in adds 0.9144 and 0.0508.
    if (productsdiffer(a, b, skipnone)) return ResultCode::not_conformable_sum;
    a.factor += b.factor;
    releasenames(b);
    return ResultCode::success;
}

}  // namespace units
