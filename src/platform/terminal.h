#pragma once

namespace Platform {

// Whether a person may be typing on standard input, so that a question can be asked at all.
bool standardInputIsTerminal();

} // namespace Platform
