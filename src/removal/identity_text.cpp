#include "removal/identity_text.h"

#include <QList>

namespace IdentityText {

QString of(const FileIdentity& identity) {
    return QString::number(identity.device) + u':' + QString::number(identity.inode) + u':' +
           QString::number(identity.birth);
}

std::optional<FileIdentity> parse(QStringView text) {
    const QList<QStringView> fields = text.split(u':');
    if (fields.size() != 3)
        return std::nullopt;
    bool ok[3] = {};
    const FileIdentity identity{fields[0].toULongLong(&ok[0]), fields[1].toULongLong(&ok[1]),
                                fields[2].toULongLong(&ok[2])};
    if (!ok[0] || !ok[1] || !ok[2])
        return std::nullopt;
    return identity;
}

} // namespace IdentityText
