/*
 * Trims by narrowing a view without copying, so the string passed in must outlive the result.
 */
#include "model/search_filter.h"

QStringView searchedText(const QString& search) {
    const auto isPadding = [](QChar c) { return c == u' ' || c == u'\t'; };
    QStringView text = search;
    while (!text.isEmpty() && isPadding(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isPadding(text.back()))
        text.chop(1);
    return text;
}
