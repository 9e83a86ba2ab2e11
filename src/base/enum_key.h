#pragma once

#include <QMetaEnum>
#include <QString>

// The name of an enumerator declared with Q_ENUM or Q_ENUM_NS.
template <typename Enum> QString enumKey(Enum value) {
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(int(value)));
}
