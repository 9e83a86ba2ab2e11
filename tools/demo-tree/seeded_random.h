#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A small, fixed pseudo-random sequence (splitmix64). The demo tree must come out the same
// on every run and every machine, so nothing here may depend on the standard library's
// unspecified generators or on the clock.
class SeededRandom {
public:
    explicit SeededRandom(quint64 seed) : m_state(seed) {}
    // Seeded from a text, so that each file gets its own contents whatever the order in
    // which files are written.
    explicit SeededRandom(const QString& key) : m_state(fnv1a(key.toUtf8())) {}

    quint64 next() {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // A number from `low` to `high`, both included.
    qint64 between(qint64 low, qint64 high) {
        return low + qint64(next() % quint64(high - low + 1));
    }

    QByteArray bytes(qint64 size) {
        QByteArray result(size, Qt::Uninitialized);
        char* out = result.data();
        for (qint64 i = 0; i < size; i += 8) {
            const quint64 word = next();
            for (qint64 k = 0; k < 8 && i + k < size; ++k)
                out[i + k] = char(word >> (8 * k));
        }
        return result;
    }

private:
    static quint64 fnv1a(const QByteArray& bytes) {
        quint64 hash = 0xCBF29CE484222325ULL;
        for (char c : bytes)
            hash = (hash ^ quint8(c)) * 0x100000001B3ULL;
        return hash;
    }

    quint64 m_state;
};
