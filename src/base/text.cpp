#include "base/text.h"

#include <QChar>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace Text {

QString lowercased(const QString& text) {
    return text.toLower();
}

QString foldedForMatching(const QString& text) {
    return text.toLower().normalized(QString::NormalizationForm_C);
}

qsizetype characterCount(const QString& text) {
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

bool isLetterOrNumber(char32_t scalar) {
    return QChar::isLetterOrNumber(scalar);
}

bool isNumber(char32_t scalar) {
    return QChar::isNumber(scalar);
}

char32_t scalarAt(QStringView text, qsizetype index) {
    const char16_t unit = text[index].unicode();
    if (QChar::isHighSurrogate(unit) && index + 1 < text.size() && text[index + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(unit, text[index + 1].unicode());
    return unit;
}

char32_t scalarBefore(QStringView text, qsizetype index) {
    const char16_t unit = text[index - 1].unicode();
    if (QChar::isLowSurrogate(unit) && index >= 2 && text[index - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[index - 2].unicode(), unit);
    return unit;
}

bool hasUnitsAboveD7FF(QStringView text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar unit) { return unit.unicode() >= 0xD800; });
}

bool codePointLess(QStringView a, QStringView b) {
    // UTF-16 order differs from code-point order only where a surrogate meets a unit in
    // U+E000..U+FFFF; shifting those two ranges past each other restores code-point order.
    const auto rank = [](char16_t unit) -> int {
        if (unit >= 0xE000)
            return unit - 0x800;
        if (unit >= 0xD800)
            return unit + 0x2000;
        return unit;
    };
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (a[i] != b[i])
            return rank(a[i].unicode()) < rank(b[i].unicode());
    }
    return a.size() < b.size();
}

} // namespace Text
