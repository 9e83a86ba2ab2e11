/*
 * Reads numbers, dates and Base64 data from text. Every reader returns nothing unless the whole
 * text fits its form; integer, real and date ignore whitespace around it, while data skips
 * whitespace anywhere. Digits are recognised as ASCII alone, through isDigit. real tries the named
 * values first and then decimalReal, which checks the syntax itself, lets std::from_chars convert,
 * and turns to magnitude when the result does not fit a double.
 */
#include "base/property_list_text.h"

#include <QTimeZone>

#include <array>
#include <charconv>
#include <limits>
#include <string>

namespace PropertyListText {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

qsizetype digitsFrom(QStringView text, qsizetype at) {
    qsizetype end = at;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - at;
}

// The decimal exponent of the leading digit of a number written as `digits` (with at most one
// point) times ten to `exponent`, or nothing when every digit is zero.
std::optional<qint64> magnitude(QStringView digits, qint64 exponent) {
    const qsizetype point = digits.indexOf(u'.');
    const qsizetype integerDigits = point < 0 ? digits.size() : point;
    // In "123.4" the 1 at index 0 gives 3 - 0 - 1 = 2. In "0.05" the 5 at index 3 gives 1 - 3 =
    // -2; the point takes up an index itself, so digits after it need no further correction.
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (digits[i] != u'.' && digits[i] != u'0')
            return exponent + (i < integerDigits ? integerDigits - i - 1 : integerDigits - i);
    }
    return std::nullopt;
}

// The value of an exponent's digits, held below a bound far past any double's range so
// that a thousand-digit exponent cannot overflow.
qint64 saturatedValue(QStringView digits) {
    qint64 value = 0;
    // Capping after every digit keeps the next product near ten billion, well inside qint64.
    for (QChar digit : digits)
        value = std::min<qint64>(value * 10 + (digit.unicode() - u'0'), 1'000'000'000);
    return value;
}

std::optional<double> namedReal(QStringView text) {
    const bool negative = text.startsWith(u'-');
    const QStringView word = text.startsWith(u'-') || text.startsWith(u'+') ? text.mid(1) : text;
    if (word == u"inf" || word == u"infinity")
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    // Compared with the whole text, not the word without its sign, so a signed "nan" is no match;
    // decimalReal then refuses it for having no digits.
    if (text == u"nan")
        return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

std::optional<double> decimalReal(QStringView text) {
    qsizetype at = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    const bool negative = text.startsWith(u'-');
    const qsizetype mantissaStart = at;
    const qsizetype integerDigits = digitsFrom(text, at);
    at += integerDigits;
    qsizetype fractionDigits = 0;
    if (at < text.size() && text[at] == u'.') {
        fractionDigits = digitsFrom(text, at + 1);
        at += 1 + fractionDigits;
    }
    // One side of the point may be empty: "5." and ".5" pass, a lone "." or sign does not.
    if (integerDigits + fractionDigits == 0)
        return std::nullopt;
    const QStringView mantissa = text.mid(mantissaStart, at - mantissaStart);
    qint64 exponent = 0;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        const qsizetype signAt = at + 1;
        const bool negativeExponent = signAt < text.size() && text[signAt] == u'-';
        const qsizetype digitsAt =
            signAt < text.size() && (text[signAt] == u'-' || text[signAt] == u'+') ? signAt + 1
                                                                                   : signAt;
        const qsizetype exponentDigits = digitsFrom(text, digitsAt);
        // An exponent mark must be followed by digits, so "1e" and "1e+" are refused.
        if (exponentDigits == 0)
            return std::nullopt;
        exponent = saturatedValue(text.mid(digitsAt, exponentDigits));
        exponent = negativeExponent ? -exponent : exponent;
        at = digitsAt + exponentDigits;
    }
    if (at != text.size())
        return std::nullopt;

    // Only ASCII is left, so the Latin-1 form is the text itself; from_chars takes no "+".
    const std::string ascii = text.mid(text.startsWith(u'+') ? 1 : 0).toLatin1().toStdString();
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error == std::errc() && end == ascii.data() + ascii.size())
        return value;
    if (error != std::errc::result_out_of_range)
        return std::nullopt;
    // Out of range: too large reads as an infinity, too small as zero, as strtod gives them.
    const std::optional<qint64> leading = magnitude(mantissa, exponent);
    // The place of the leading digit tells the two cases apart: "1e400" gives 400 and becomes an
    // infinity, "1e-400" gives -400 and becomes zero. The sign is kept, so "-1e-400" reads as
    // -0.0.
    const double limit = leading && *leading >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -limit : limit;
}

// `count` digits at `at`, as a number; nothing unless all are digits.
std::optional<int> fixedDigits(QStringView text, qsizetype at, qsizetype count) {
    // The digit run may be longer than asked for; the loop below reads just the first `count` of
    // them.
    if (at + count > text.size() || digitsFrom(text, at) < count)
        return std::nullopt;
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    return value;
}

bool isBase64Letter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || isDigit(c) || c == u'+' ||
           c == u'/';
}

} // namespace

std::optional<qint64> integer(QStringView text) {
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative || text.startsWith(u'+') ? text.mid(1) : text;
    if (digits.isEmpty() || digitsFrom(digits, 0) != digits.size())
        return std::nullopt;
    bool ok = false;
    const quint64 magnitude = digits.toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    // Values above the signed maximum keep their bit pattern: 18446744073709551615 reads as -1.
    if (!negative)
        return qint64(magnitude);
    // The lowest qint64 lies one further from zero than the highest, so 9223372036854775808 is
    // accepted after a minus sign. Negating it as an unsigned number avoids signed overflow.
    if (magnitude > quint64(std::numeric_limits<qint64>::max()) + 1)
        return std::nullopt;
    return qint64(0 - magnitude);
}

std::optional<double> real(QStringView text) {
    text = text.trimmed();
    if (const std::optional<double> named = namedReal(text))
        return named;
    return decimalReal(text);
}

std::optional<QDateTime> date(QStringView text) {
    text = text.trimmed();
    static constexpr std::array<char16_t, 6> separators{u'-', u'-', u'T', u':', u':', u'Z'};
    static constexpr std::array<qsizetype, 6> separatorAt{4, 7, 10, 13, 16, 19};
    // The form is exactly that of "2024-01-31T08:05:09Z". Checking the length first keeps the
    // fixed positions below inside the text.
    if (text.size() != 20)
        return std::nullopt;
    for (size_t i = 0; i < separators.size(); ++i) {
        if (text[separatorAt[i]] != separators[i])
            return std::nullopt;
    }
    const auto year = fixedDigits(text, 0, 4);
    const auto month = fixedDigits(text, 5, 2);
    const auto day = fixedDigits(text, 8, 2);
    const auto hour = fixedDigits(text, 11, 2);
    const auto minute = fixedDigits(text, 14, 2);
    const auto second = fixedDigits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    // Digits in the right places can still name no real moment: 30 February or a second of 60 is
    // refused here.
    const QDate calendarDay(*year, *month, *day);
    const QTime time(*hour, *minute, *second);
    if (!calendarDay.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(calendarDay, time, QTimeZone::utc());
}

std::optional<QByteArray> data(QStringView text) {
    QByteArray letters;
    letters.reserve(text.size());
    qsizetype padding = 0;
    for (QChar c : text) {
        if (c.isSpace())
            continue;
        if (c == u'=') {
            ++padding;
            letters.append('=');
            continue;
        }
        // A letter after padding, or anything outside the alphabet, is no Base64.
        if (padding > 0 || !isBase64Letter(c))
            return std::nullopt;
        letters.append(char(c.unicode()));
    }
    // "QQ==" has two significant letters and decodes to one byte. Padding may be left out
    // altogether, so "QQ" passes too, but where present it must complete a group of four, so "QQ="
    // fails. Text without any letters gives an empty array, not nothing.
    const qsizetype significant = letters.size() - padding;
    // One letter alone carries six bits, too few for a byte.
    if (padding > 2 || significant % 4 == 1 || (padding > 0 && letters.size() % 4 != 0))
        return std::nullopt;
    return QByteArray::fromBase64(letters);
}

} // namespace PropertyListText
