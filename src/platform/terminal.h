#pragma once

#include <QString>

#include <optional>

namespace Platform {

// Whether standard input is a terminal, where a person can answer a question.
bool standardInputIsTerminal();

// One line read from standard input, without its line break; nothing at the end of input.
std::optional<QString> readLineFromStandardInput();

} // namespace Platform
