#pragma once

#include <QMetaEnum>
#include <QString>

#include <optional>

// The name of an enumerator declared with Q_ENUM or Q_ENUM_NS.
template <typename Enum> QString enumKey(Enum value) {
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(int(value)));
}

// The enumerator with exactly this name; no scope prefix, no other letter case.
template <typename Enum> std::optional<Enum> enumFromKey(const QString& key) {
    const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    for (int index = 0; index < meta.keyCount(); ++index) {
        if (key == QLatin1StringView(meta.key(index)))
            return Enum(meta.value(index));
    }
    return std::nullopt;
}
