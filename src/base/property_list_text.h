#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QStringView>

#include <optional>

// The text forms of the scalar values of XML property lists, each read the way the
// platform's own reader takes it where that is known, and strictly where it is not. Nothing
// means the text is no value of that type; surrounding white space is allowed in every form.
namespace PropertyListText {

// Decimal digits with an optional sign, from -2^63 to 2^64 - 1. Values above the signed range
// come back in two's complement, as the binary format stores them.
std::optional<qint64> integer(QStringView text);

// A decimal number with an optional fraction and exponent, or one of the words nan, inf,
// infinity (each optionally signed). A magnitude beyond the range of a double reads as an
// infinity, one below it as zero.
std::optional<double> real(QStringView text);

// YYYY-MM-DDTHH:MM:SSZ, in UTC.
std::optional<QDateTime> date(QStringView text);

// Base64, with white space anywhere and the closing "=" optional.
std::optional<QByteArray> data(QStringView text);

} // namespace PropertyListText
