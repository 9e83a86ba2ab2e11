#include "base/property_list_bounds.h"

#include <QHash>
#include <QList>

#include <optional>

namespace PropertyListBounds {

namespace {

constexpr QByteArrayView binaryMagic("bplist00");

// Follows object references from the top object, measuring the longest chain, the number of
// nodes the parser would build and the bytes of text and data it would copy, and refusing
// reference cycles.
class BinaryStructure {
public:
    explicit BinaryStructure(QByteArrayView bytes) : m_bytes(bytes) {}

    bool withinLimits() {
        if (!readTrailer())
            return false;
        return walkFrom(m_topObject);
    }

private:
    // What the walk knows of an object: still on the path below it, or measured.
    struct Measure {
        bool finished = false;
        int height = 0;
        qint64 nodes = 0;
        qint64 bytes = 0;
    };

    // An object's references, and the bytes the parser copies for the object itself.
    struct Object {
        QList<quint64> children;
        qint64 bytes = 0;
    };

    struct Frame {
        quint64 object;
        QList<quint64> children;
        qint64 bytes = 0;
        qsizetype next = 0;
    };

    std::optional<quint64> bigEndian(qsizetype offset, int width) const {
        if (width < 1 || width > 8 || offset < 0 || offset + width > m_bytes.size())
            return std::nullopt;
        quint64 value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | quint8(m_bytes[offset + i]);
        return value;
    }

    bool readTrailer() {
        constexpr qsizetype trailerSize = 32;
        if (!m_bytes.startsWith(binaryMagic) || m_bytes.size() < binaryMagic.size() + trailerSize)
            return false;
        const qsizetype trailer = m_bytes.size() - trailerSize;
        m_offsetSize = quint8(m_bytes[trailer + 6]);
        m_referenceSize = quint8(m_bytes[trailer + 7]);
        const auto count = bigEndian(trailer + 8, 8);
        const auto top = bigEndian(trailer + 16, 8);
        const auto table = bigEndian(trailer + 24, 8);
        if (!count || !top || !table || m_offsetSize < 1 || m_offsetSize > 8 ||
            m_referenceSize < 1 || m_referenceSize > 8)
            return false;
        // Every object takes at least one byte, so more objects than bytes is a lie.
        if (*count == 0 || *count > quint64(m_bytes.size()) || *top >= *count ||
            *table >= quint64(trailer) ||
            (trailer - qsizetype(*table)) / m_offsetSize < qsizetype(*count))
            return false;
        m_objectCount = *count;
        m_topObject = *top;
        m_offsetTable = qsizetype(*table);
        return true;
    }

    // A count stored in the marker's low nibble, or after it as an integer object.
    std::optional<quint64> countAt(qsizetype& offset) const {
        const quint8 marker = quint8(m_bytes[offset]);
        ++offset;
        if ((marker & 0x0F) != 0x0F)
            return marker & 0x0F;
        if (offset >= m_bytes.size() || (quint8(m_bytes[offset]) & 0xF0) != 0x10)
            return std::nullopt;
        const int width = 1 << (quint8(m_bytes[offset]) & 0x0F);
        const auto count = bigEndian(offset + 1, width);
        offset += 1 + width;
        return count;
    }

    std::optional<qsizetype> offsetOf(quint64 object) const {
        const auto start =
            bigEndian(m_offsetTable + qsizetype(object) * m_offsetSize, m_offsetSize);
        if (!start || *start >= quint64(m_offsetTable))
            return std::nullopt;
        return qsizetype(*start);
    }

    std::optional<Object> objectAt(quint64 object) const {
        const auto start = offsetOf(object);
        if (!start)
            return std::nullopt;
        qsizetype offset = *start;
        const quint8 kind = quint8(m_bytes[offset]) >> 4;
        const bool container = kind == 0xA || kind == 0xC || kind == 0xD;
        if (!container)
            return Object{{}, payloadBytes(kind, offset)};
        const auto count = countAt(offset);
        if (!count)
            return std::nullopt;
        const quint64 references = kind == 0xD ? *count * 2 : *count;
        if (*count > quint64(m_bytes.size()) ||
            offset + qsizetype(references) * m_referenceSize > m_offsetTable)
            return std::nullopt;
        QList<quint64> children;
        children.reserve(qsizetype(references));
        for (quint64 i = 0; i < references; ++i) {
            const auto child = bigEndian(offset + qsizetype(i) * m_referenceSize, m_referenceSize);
            if (!child || *child >= m_objectCount)
                return std::nullopt;
            // A dictionary lists its keys first.
            if (kind == 0xD && i < *count && !isUsableKey(*child))
                return std::nullopt;
            children.append(*child);
        }
        return Object{std::move(children), 0};
    }

    // Data and strings are copied at full length; every other value is a few bytes.
    qint64 payloadBytes(quint8 kind, qsizetype offset) const {
        const int unitSize = kind == 0x6 ? 2 : (kind == 0x4 || kind == 0x5 || kind == 0x7) ? 1 : 0;
        if (unitSize == 0)
            return 16;
        const auto count = countAt(offset);
        // A length beyond the file makes the parser fail, never allocate.
        return count && *count <= quint64(m_bytes.size()) ? qint64(*count) * unitSize : 0;
    }

    // The parser hands keys on as C strings and aborts on one that holds U+0000, so only
    // strings without it may be keys.
    bool isUsableKey(quint64 object) const {
        const auto start = offsetOf(object);
        if (!start)
            return false;
        qsizetype offset = *start;
        const quint8 kind = quint8(m_bytes[offset]) >> 4;
        const int unitSize = kind == 0x6 ? 2 : (kind == 0x5 || kind == 0x7) ? 1 : 0;
        if (unitSize == 0)
            return false;
        const auto count = countAt(offset);
        if (!count || *count > quint64(m_bytes.size()) ||
            offset + qsizetype(*count) * unitSize > m_offsetTable)
            return false;
        const QByteArrayView text = m_bytes.sliced(offset, qsizetype(*count) * unitSize);
        for (qsizetype i = 0; i < text.size(); i += unitSize) {
            if (text.sliced(i, unitSize).count('\0') == unitSize)
                return false;
        }
        return true;
    }

    // Iterative post-order walk, so that hostile input cannot overflow this stack either.
    bool walkFrom(quint64 top) {
        QList<Frame> stack;
        if (!push(stack, top))
            return false;
        while (!stack.isEmpty()) {
            Frame& frame = stack.last();
            if (frame.next < frame.children.size()) {
                const quint64 child = frame.children[frame.next++];
                const auto known = m_measures.constFind(child);
                if (known == m_measures.constEnd()) {
                    if (!push(stack, child))
                        return false;
                } else if (!known->finished) {
                    return false; // a reference cycle
                }
                continue;
            }
            if (!finish(frame))
                return false;
            stack.removeLast();
        }
        return true;
    }

    bool push(QList<Frame>& stack, quint64 object) {
        if (stack.size() >= maximumDepth)
            return false;
        auto found = objectAt(object);
        if (!found)
            return false;
        m_measures.insert(object, Measure{});
        stack.append(Frame{object, std::move(found->children), found->bytes});
        return true;
    }

    bool finish(const Frame& frame) {
        int height = 0;
        qint64 nodes = 1;
        qint64 bytes = frame.bytes;
        for (quint64 child : frame.children) {
            const Measure& measure = m_measures[child];
            height = std::max(height, measure.height);
            nodes += measure.nodes;
            bytes += measure.bytes;
            if (nodes > maximumNodes || bytes > maximumExpandedBytes)
                return false;
        }
        if (height + 1 > maximumDepth || bytes > maximumExpandedBytes)
            return false;
        m_measures[frame.object] = Measure{true, height + 1, nodes, bytes};
        return true;
    }

    QByteArrayView m_bytes;
    int m_offsetSize = 0;
    int m_referenceSize = 0;
    quint64 m_objectCount = 0;
    quint64 m_topObject = 0;
    qsizetype m_offsetTable = 0;
    QHash<quint64, Measure> m_measures;
};

} // namespace

bool isBinaryWithinLimits(QByteArrayView bytes) {
    return bytes.size() <= maximumBytes && BinaryStructure(bytes).withinLimits();
}

} // namespace PropertyListBounds
