#pragma once

#include <QString>

#include <algorithm>

// Text operations shared by every matching rule. They never depend on the user's locale:
// what Ornivex attributes to an application must not change with the language settings.
namespace Text {

// The full mapping, not the one-unit one: the result may be longer than the text.
QString lowercased(const QString& text);

// The form in which matching compares text: lowercased and in NFC, so that a name typed
// with a precomposed letter equals a file name stored with a combining accent.
QString foldedForMatching(const QString& text);

// Length in user-perceived characters (grapheme clusters).
qsizetype characterCount(const QString& text);

// Unicode letter (L*) or number (N*) categories, any script.
bool isLetterOrNumber(char32_t scalar);
// Unicode number categories (Nd, Nl, No), any script.
bool isNumber(char32_t scalar);

char32_t scalarAt(QStringView text, qsizetype index);
char32_t scalarBefore(QStringView text, qsizetype index);

// Plain ascending comparison by Unicode code point (not by UTF-16 code unit).
bool codePointLess(QStringView a, QStringView b);

// Whether the text holds a unit from U+D800 up, the only units whose UTF-16 order differs
// from their code-point order.
bool hasUnitsAboveD7FF(QStringView text);

// Sorts `items` ascending by the code points of `name(item)`. Without units from U+D800 up,
// that is the UTF-16 order, which Qt compares many units at a time: listings of thousands of
// similar names sort several times faster so.
template <typename List, typename Name> void sortByCodePoint(List& items, Name name) {
    const bool utf16OrderHolds = std::none_of(items.cbegin(), items.cend(), [&](const auto& item) {
        return hasUnitsAboveD7FF(name(item));
    });
    if (utf16OrderHolds)
        std::sort(items.begin(), items.end(),
                  [&](const auto& a, const auto& b) { return name(a) < name(b); });
    else
        std::sort(items.begin(), items.end(),
                  [&](const auto& a, const auto& b) { return codePointLess(name(a), name(b)); });
}

} // namespace Text
