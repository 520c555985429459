/*
 * Turns a Value into text by visiting its variant, with an overload for each kind it can hold;
 * doubles and vector parts share one number format, and lists call ToString again for their
 * elements.
 */
#include "platform/core/value.h"

#include <cmath>
#include <cstdio>

#include "platform/core/game_object.h"

namespace cb {

namespace {
std::string Num(double d) {
  // Whole numbers below 1e15 print in full: 1500000 stays 1500000, where %.6g would give 1.5e+06.
  // Infinity and NaN go to %.6g.
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", d);
    return buf;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", d);
  return buf;
}
}  // namespace

std::string Value::ToString() const {
  struct V {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(double d) const { return Num(d); }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(Vec2 x) const { return Num(x.x) + "," + Num(x.y); }
    std::string operator()(Vec3 x) const { return Num(x.x) + "," + Num(x.y) + "," + Num(x.z); }
    std::string operator()(Vec4 x) const { return Num(x.x) + "," + Num(x.y) + "," + Num(x.z) + "," + Num(x.w); }
    std::string operator()(const ObjectValue& o) const {
      GameObject* g = o.object.get();
      return g ? g->name : "none";
    }
    std::string operator()(const ValueList& l) const {
      std::string s = "[";
      // Spaces keep elements apart from the commas inside vectors: two Vec2 read as [1,2 3,4].
      for (std::size_t i = 0; i < l.size(); ++i) s += (i ? " " : "") + l[i].ToString();
      return s + "]";
    }
  };
  return std::visit(V{}, v);
}

}  // namespace cb
