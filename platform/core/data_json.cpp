#include "platform/core/data_json.h"

#include <string>
#include <vector>

namespace cb {

namespace {

using nlohmann::json;

// Where the parser is, kept from its events: a field's key, or an entry's index.
class PathTracker {
 public:
  bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start: frames_.push_back({false, 0, {}}); break;
      case json::parse_event_t::array_start: frames_.push_back({true, 0, {}}); break;
      case json::parse_event_t::key:
        if (!frames_.empty() && parsed.is_string()) frames_.back().key = parsed.get<std::string>();
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        if (!frames_.empty()) frames_.pop_back();
        EntryDone();
        break;
      case json::parse_event_t::value: EntryDone(); break;
    }
    return true;
  }

  // "bay.size[1]": the value being read when the parser stopped.
  std::string Path() const {
    std::string out;
    for (const Frame& f : frames_) {
      if (f.array)
        out += "[" + std::to_string(f.index) + "]";
      else if (!f.key.empty())
        out += (out.empty() ? "" : ".") + f.key;
    }
    return out;
  }

 private:
  struct Frame {
    bool array;
    std::size_t index;  // entries of an array read so far
    std::string key;    // the last key of an object
  };
  void EntryDone() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  std::vector<Frame> frames_;
};

// The text the library quotes in its message ("number overflow parsing '1e309'").
std::string QuotedPart(const std::string& what) {
  const auto open = what.find('\'');
  const auto close = what.rfind('\'');
  if (open == std::string::npos || close <= open) return {};
  return what.substr(open + 1, close - open - 1);
}

}  // namespace

nlohmann::json ParseDataJson(std::string_view text) {
  // Almost every file is good: read it with the plain parser (a third cheaper than one that
  // reports every event), and only for a refused one read it again to say where it stopped.
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::exception&) {
  }
  // The tracker is kept outside the callback, which the parser copies.
  PathTracker tracker;
  try {
    return json::parse(text.begin(), text.end(), [&tracker](int depth, json::parse_event_t event, json& parsed) {
      return tracker(depth, event, parsed);
    });
  } catch (const json::parse_error& e) {
    throw DataError{"", "not JSON (byte " + std::to_string(e.byte) + ")"};
  } catch (const json::out_of_range& e) {
    // The one range the parser checks: a number beyond a double's (about 1.8e308).
    const std::string path = tracker.Path();
    throw DataError{path.empty() ? "top level" : path,
                    "expected a number, got one too large to read ('" + Printable(QuotedPart(e.what())) + "')"};
  } catch (const json::exception& e) {
    throw DataErrorOf(e);
  }
}

DataError DataErrorOf(const nlohmann::json::exception& e) { return {"", Printable(e.what())}; }

}  // namespace cb
