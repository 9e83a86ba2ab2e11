/*
 * Turns a file identity into four decimal numbers joined by colons and back, refusing text that
 * does not match that form digit for digit.
 */
#include "removal/identity_text.h"

#include <QList>

#include <array>

namespace IdentityText {

// Written into every journal entry once per item, twice per removal: no format string.
QString of(const FileIdentity& identity) {
    const QChar colon(u':');
    return QString::number(identity.device) + colon + QString::number(identity.inode) + colon +
           QString::number(identity.mount) + colon + QString::number(identity.birth);
}

std::optional<FileIdentity> parse(QStringView text) {
    const QList<QStringView> parts = text.split(u':');
    std::array<quint64, 4> numbers{};
    if (parts.size() != qsizetype(numbers.size()))
        return std::nullopt;
    for (size_t i = 0; i < numbers.size(); ++i) {
        bool ok = false;
        numbers[i] = parts[qsizetype(i)].toULongLong(&ok);
        // Writing the number back and comparing catches spellings that parse but differ: "007"
        // reads as 7, which is written "7", so it is refused.
        if (!ok || parts[qsizetype(i)] != QString::number(numbers[i]))
            return std::nullopt;
    }
    return FileIdentity{numbers[0], numbers[1], numbers[2], numbers[3]};
}

} // namespace IdentityText
