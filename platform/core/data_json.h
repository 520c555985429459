#pragma once
// The JSON text of a data file (a course, the car catalogue) read whole, with
// every way the library can refuse it turned into a DataError: the readers
// then have one kind of failure to report, as one line.
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/data_error.h"

namespace cb {

/// The value `text` holds. Throws DataError: "not JSON (byte N)" for text that is not JSON, and,
/// for a number too large for a double (1e309), the path of the field that holds it.
nlohmann::json ParseDataJson(std::string_view text);

/// What the readers say for an error the library raised while they looked at a value they had
/// already checked (it should not happen; if it does, it is still one line and never a crash).
DataError DataErrorOf(const nlohmann::json::exception& e);

}  // namespace cb
