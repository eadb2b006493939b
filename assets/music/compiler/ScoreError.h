#pragma once
#include <stdexcept>

namespace music {

// A mistake in a tune's source; the reader adds the line number.
struct ScoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace music
