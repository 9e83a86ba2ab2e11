#include "removal/identity_text.h"

#include <QList>

#include <array>

namespace IdentityText {

QString of(const FileIdentity& identity) {
    return QStringLiteral("%1:%2:%3:%4")
        .arg(identity.device)
        .arg(identity.inode)
        .arg(identity.mount)
        .arg(identity.birth);
}

std::optional<FileIdentity> parse(QStringView text) {
    const QList<QStringView> parts = text.split(u':');
    std::array<quint64, 4> numbers{};
    if (parts.size() != qsizetype(numbers.size()))
        return std::nullopt;
    for (size_t i = 0; i < numbers.size(); ++i) {
        bool ok = false;
        numbers[i] = parts[qsizetype(i)].toULongLong(&ok);
        if (!ok || parts[qsizetype(i)] != QString::number(numbers[i]))
            return std::nullopt;
    }
    return FileIdentity{numbers[0], numbers[1], numbers[2], numbers[3]};
}

} // namespace IdentityText
