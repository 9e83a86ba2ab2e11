#include "scan/needle_table.h"

// Up to four UTF-16 units in one number; a shorter text carries its length above them, so
// that "ab" and "\0ab" differ.
quint64 NeedleTable::packed(QStringView text) {
    quint64 key = 0;
    for (const QChar c : text)
        key = (key << 16) | c.unicode();
    if (text.size() < keyLength)
        key |= quint64(text.size()) << 48;
    return key;
}

void NeedleTable::add(const QString& needle, qsizetype target, Place place) {
    if (needle.isEmpty())
        return;
    const QStringView key =
        needle.size() < keyLength ? QStringView(needle) : QStringView(needle).last(keyLength);
    if (needle.size() < keyLength)
        m_shortLengths |= 1u << needle.size();
    (needle.size() < keyLength ? m_short : m_long)[packed(key)].append({needle, target, place});
}
