#pragma once
// A failure at a place in a circuit text: the message names the position (counting from 1) and
// the caller may ask for the offset (counting from 0) to put the cursor there.

#include <cstddef>
#include <string>
#include <string_view>

#include "common/Outcome.h"

namespace ferinax::notation {

inline Failure faultAt(std::string_view what, std::size_t offset, std::size_t* faultOffset) {
    if (faultOffset) *faultOffset = offset;
    return fail(std::string(what) + " at position " + std::to_string(offset + 1));
}

// Two lines for a terminal: the text, and a caret under the offending character.
inline std::string pointAt(std::string_view text, std::size_t offset) {
    return std::string(text) + "\n" + std::string(offset, ' ') + "^";
}

} // namespace ferinax::notation
