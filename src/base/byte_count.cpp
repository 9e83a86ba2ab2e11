/*
 * Turns a byte count into short decimal text. text() handles the sign, magnitudeText() picks the
 * first unit whose rounded amount stays below 1000, and decimalText() writes that amount, held as
 * an integer scaled by the unit's decimals, so no floating point is involved.
 */
#include "base/byte_count.h"

#include <array>

namespace ByteCount {

namespace {

struct Unit {
    const char* symbol;
    quint64 size;
    int decimals;
};

constexpr std::array units{
    Unit{"KB", 1'000ULL, 0},
    Unit{"MB", 1'000'000ULL, 1},
    Unit{"GB", 1'000'000'000ULL, 2},
    Unit{"TB", 1'000'000'000'000ULL, 2},
    Unit{"PB", 1'000'000'000'000'000ULL, 2},
    Unit{"EB", 1'000'000'000'000'000'000ULL, 2},
};

quint64 powerOfTen(int exponent) {
    quint64 result = 1;
    while (exponent-- > 0)
        result *= 10;
    return result;
}

QString decimalText(quint64 scaled, int decimals) {
    const quint64 divisor = powerOfTen(decimals);
    QString text = QString::number(scaled / divisor);
    if (decimals == 0 || scaled % divisor == 0)
        return text;
    // Padding keeps leading zeros: 105 with two decimals leaves remainder 5, written "05", giving
    // 1.05 and not 1.5.
    QString fraction = QString::number(scaled % divisor).rightJustified(decimals, u'0');
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    return text + u'.' + fraction;
}

QString magnitudeText(quint64 bytes) {
    if (bytes == 0)
        return QStringLiteral("Zero KB");
    if (bytes == 1)
        return QStringLiteral("1 byte");
    if (bytes < 1000)
        return QString::number(bytes) + QStringLiteral(" bytes");
    // Round in the unit's own precision first: 999,999 bytes are 1000 KB, which reads 1 MB.
    for (const Unit& unit : units) {
        // In MB the step is 100,000, so 999,999 gives 9 plus 1 for the remainder: 10 tenths,
        // written "1".
        const quint64 step = unit.size / powerOfTen(unit.decimals);
        const quint64 scaled = bytes / step + (bytes % step >= step / 2 ? 1 : 0);
        if (scaled < 1000 * powerOfTen(unit.decimals) || &unit == &units.back())
            return decimalText(scaled, unit.decimals) + u' ' + QLatin1StringView(unit.symbol);
    }
    return {};
}

} // namespace

QString text(qint64 bytes) {
    // Negating as unsigned also works for the smallest qint64, which has no positive counterpart.
    if (bytes < 0)
        return u'-' + magnitudeText(0 - quint64(bytes));
    return magnitudeText(quint64(bytes));
}

} // namespace ByteCount
