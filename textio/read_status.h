#pragma once

namespace gascomp {

// Outcome of one read statement of the ValueListReader.
enum class ReadStatus {
  ok,
  end_of_file,  // the data ended before the statement was satisfied
  bad_value,    // a value text is not a valid number, or the input limit was passed
};

// The status as its name, for messages.
const char* read_status_name(ReadStatus status);

}  // namespace gascomp
