#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

// Texts to look for inside names, each with a number it stands for, found in one walk over
// a name however many texts there are.
class NeedleTable {
public:
    // Where in a name a needle counts.
    enum class Place { anywhere, atStart, atEnd };
    void add(const QString& needle, qsizetype target, Place place = Place::anywhere);

    // Calls `found(target)` for every needle that `text` contains, once per occurrence.
    template <typename Found> void forEachIn(QStringView text, Found found) const {
        forEachEndIn(text, [&](qsizetype target, qsizetype) { found(target); });
    }

    // The same with where in `text` the occurrence ends: `found(target, end)`.
    template <typename Found> void forEachEndIn(QStringView text, Found found) const {
        for (qsizetype end = 1; end <= text.size(); ++end) {
            for (qsizetype length = 1; length < keyLength && length <= end; ++length) {
                if (!(m_shortLengths & (1u << length)))
                    continue;
                const auto hit = m_short.constFind(packed(text.sliced(end - length, length)));
                if (hit == m_short.constEnd())
                    continue;
                for (const Needle& needle : *hit) {
                    if (needle.fits(end, text.size()))
                        found(needle.target, end);
                }
            }
            if (end < keyLength)
                continue;
            const auto hit = m_long.constFind(packed(text.sliced(end - keyLength, keyLength)));
            if (hit == m_long.constEnd())
                continue;
            for (const Needle& needle : *hit) {
                if (needle.text.size() <= end && needle.fits(end, text.size()) &&
                    text.first(end).endsWith(needle.text))
                    found(needle.target, end);
            }
        }
    }

private:
    static constexpr qsizetype keyLength = 4;
    static quint64 packed(QStringView text);

    struct Needle {
        QString text;
        qsizetype target;
        Place place;

        // Whether an occurrence that ends at `end` of a name of `size` counts.
        bool fits(qsizetype end, qsizetype size) const {
            return place == Place::anywhere || (place == Place::atStart && end == text.size()) ||
                   (place == Place::atEnd && end == size);
        }
    };

    // Needles of four characters or more, by their last four: by the first ones ("com.")
    // most identifiers would share one bucket.
    QHash<quint64, QList<Needle>> m_long;
    // Shorter needles, by the whole needle.
    QHash<quint64, QList<Needle>> m_short;
    // Bit n is set when a short needle has n characters: most names are searched for no
    // short needle at all, and this spares them three look-ups per character.
    unsigned m_shortLengths = 0;
};
