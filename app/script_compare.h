#pragma once
// Comparisons of scenario-script expects: OP is one of == != < <= > >=.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/value.h"

namespace curbside {

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };

std::optional<CompareOp> ParseCompareOp(std::string_view text);
const char* CompareOpText(CompareOp op);

/// Parses "~TOL"; nullopt when the word is not a tolerance.
std::optional<double> ParseTolerance(std::string_view text);
std::optional<double> ParseNumber(std::string_view text);
/// A number that is whole and fits an int (2147483647 does, 1e12 and 2.5 do not).
std::optional<int> ParseWholeNumber(std::string_view text);

bool CompareNumbers(double got, CompareOp op, double want, double tol);
bool CompareText(const std::string& got, CompareOp op, const std::string& want);

/// Compares a field's value with the script's expected text. Vectors and
/// colours are "x,y,z[,w]" where a `*` component is not compared. `error`
/// is set when the expected text does not fit the value's kind.
bool CompareValue(const cb::Value& got, CompareOp op, const std::string& want, std::optional<double> tol,
                  std::string& error);

}  // namespace curbside
