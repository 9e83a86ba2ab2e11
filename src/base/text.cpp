#include "base/text.h"

#include <QChar>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace Text {

QString lowercased(const QString& text) {
    return text.toLower();
}

namespace {

// In ASCII the full lowercase mapping is A-Z to a-z and NFC changes nothing. Nearly every
// name a scan folds is ASCII, and the general mapping looks each unit of a name with a
// capital up in the Unicode tables, several times slower.
QString asciiLowercased(const QString& text) {
    const auto upper = [](QChar unit) { return unit >= u'A' && unit <= u'Z'; };
    const auto first = std::find_if(text.begin(), text.end(), upper);
    if (first == text.end())
        return text;
    QString folded = text;
    for (auto unit = folded.begin() + (first - text.begin()); unit != folded.end(); ++unit) {
        if (upper(*unit))
            *unit = QChar(unit->unicode() + (u'a' - u'A'));
    }
    return folded;
}

} // namespace

QString foldedForMatching(const QString& text) {
    if (std::all_of(text.begin(), text.end(), [](QChar unit) { return unit.unicode() < 0x80; }))
        return asciiLowercased(text);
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
