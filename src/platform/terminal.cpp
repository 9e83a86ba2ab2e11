#include "platform/terminal.h"

#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace Platform {

bool standardInputIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}

std::optional<QString> readLineFromStandardInput() {
    QTextStream in(stdin);
    QString line;
    if (!in.readLineInto(&line))
        return std::nullopt;
    return line;
}

} // namespace Platform
