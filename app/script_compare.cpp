/*
 * Turns the words of a scenario-script check into operators, numbers and tolerances, and decides
 * whether a value read from the game satisfies them. CompareValue chooses the comparison by the
 * kind the value holds, not by the look of the expected text. The functions that take `error` set
 * it but do not clear it, so a caller starts with an empty one and looks at it before trusting a
 * false result.
 */
#include "app/script_compare.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace curbside {

std::optional<CompareOp> ParseCompareOp(std::string_view t) {
  if (t == "==") return CompareOp::Eq;
  if (t == "!=") return CompareOp::Ne;
  if (t == "<") return CompareOp::Lt;
  if (t == "<=") return CompareOp::Le;
  if (t == ">") return CompareOp::Gt;
  if (t == ">=") return CompareOp::Ge;
  return std::nullopt;
}

const char* CompareOpText(CompareOp op) {
  switch (op) {
    case CompareOp::Eq: return "==";
    case CompareOp::Ne: return "!=";
    case CompareOp::Lt: return "<";
    case CompareOp::Le: return "<=";
    case CompareOp::Gt: return ">";
    case CompareOp::Ge: return ">=";
  }
  return "?";
}

std::optional<double> ParseNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string s(text);
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  // The whole word must be consumed, so "12px" is refused; "inf" and "nan", which strtod accepts,
  // fall to the finite test.
  if (end != s.c_str() + s.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

std::optional<int> ParseWholeNumber(std::string_view text) {
  const auto d = ParseNumber(text);
  // The range is tested before the cast, since converting a double that does not fit an int is
  // undefined. "1e3" passes as 1000.
  if (!d || *d < INT_MIN || *d > INT_MAX || *d != std::trunc(*d)) return std::nullopt;
  return static_cast<int>(*d);
}

std::optional<double> ParseTolerance(std::string_view text) {
  if (text.size() < 2 || text[0] != '~') return std::nullopt;
  auto n = ParseNumber(text.substr(1));
  if (!n || *n < 0) return std::nullopt;
  return n;
}

bool CompareNumbers(double got, CompareOp op, double want, double tol) {
  // The orderings lean on this equality: with a tolerance of 0.1, 1.05 against 1 satisfies ==, <=
  // and >=, but not >.
  const bool eq = std::fabs(got - want) <= tol;
  switch (op) {
    case CompareOp::Eq: return eq;
    case CompareOp::Ne: return !eq;
    case CompareOp::Lt: return got < want && !eq;
    case CompareOp::Le: return got < want || eq;
    case CompareOp::Gt: return got > want && !eq;
    case CompareOp::Ge: return got > want || eq;
  }
  return false;
}

bool CompareText(const std::string& got, CompareOp op, const std::string& want) {
  switch (op) {
    case CompareOp::Eq: return got == want;
    case CompareOp::Ne: return got != want;
    case CompareOp::Lt: return got < want;
    case CompareOp::Le: return got <= want;
    case CompareOp::Gt: return got > want;
    case CompareOp::Ge: return got >= want;
  }
  return false;
}

namespace {

// Fields hold floats: a default tolerance keeps 0.1 equal to 0.1f.
constexpr double kDefaultTolerance = 1e-4;

// Empty pieces are kept: "1,,3" gives three parts and "" gives one, so the count check below sees
// what was written.
std::vector<std::string> SplitCommas(const std::string& s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t c = s.find(',', start);
    out.push_back(s.substr(start, c == std::string::npos ? std::string::npos : c - start));
    if (c == std::string::npos) return out;
    start = c + 1;
  }
}

// `got` must point at n consecutive floats; the callers pass the address of a vector's x.
bool CompareVector(const float* got, int n, CompareOp op, const std::string& want, double tol, std::string& error) {
  const auto parts = SplitCommas(want);
  if (static_cast<int>(parts.size()) != n) {
    error = "expected " + std::to_string(n) + " comma-separated numbers, got '" + want + "'";
    return false;
  }
  bool allEqual = true;
  for (int i = 0; i < n; ++i) {
    // A skipped component cannot make the vectors differ, so != too looks only at the written
    // numbers.
    if (parts[static_cast<std::size_t>(i)] == "*") continue;
    auto v = ParseNumber(parts[static_cast<std::size_t>(i)]);
    if (!v) {
      error = "expected a number, got '" + parts[static_cast<std::size_t>(i)] + "'";
      return false;
    }
    if (std::fabs(got[i] - *v) > tol) allEqual = false;
  }
  if (op == CompareOp::Eq) return allEqual;
  if (op == CompareOp::Ne) return !allEqual;
  error = "vectors compare only with == or !=";
  return false;
}

}  // namespace

bool CompareValue(const cb::Value& got, CompareOp op, const std::string& want, std::optional<double> tol,
                  std::string& error) {
  const double t = tol.value_or(kDefaultTolerance);
  if (auto* b = got.As<bool>()) {
    if (want != "true" && want != "false") {
      error = "expected true or false, got '" + want + "'";
      return false;
    }
    return CompareText(*b ? "true" : "false", op, want);
  }
  if (got.As<int>() || got.As<double>()) {
    const double g = got.As<int>() ? *got.As<int>() : *got.As<double>();
    auto w = ParseNumber(want);
    if (!w) {
      error = "expected a number, got '" + want + "'";
      return false;
    }
    // Without a written tolerance an int compares exactly: an int 3 is not equal to 3.00005, while
    // a double 3 is, by the default.
    return CompareNumbers(g, op, *w, got.As<int>() && !tol ? 0.0 : t);
  }
  if (auto* v = got.As<cb::Vec2>()) return CompareVector(&v->x, 2, op, want, t, error);
  if (auto* v = got.As<cb::Vec3>()) return CompareVector(&v->x, 3, op, want, t, error);
  if (auto* v = got.As<cb::Vec4>()) return CompareVector(&v->x, 4, op, want, t, error);
  return CompareText(got.ToString(), op, want);
}

}  // namespace curbside
