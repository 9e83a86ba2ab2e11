#include "cli/text_field.h"

#include <algorithm>

namespace {

QString hexEscape(char16_t unit) {
    return unit <= 0xff ? QStringLiteral("\\x%1").arg(unit, 2, 16, QLatin1Char('0'))
                        : QStringLiteral("\\u%1").arg(unit, 4, 16, QLatin1Char('0'));
}

// The line and paragraph separators end a line for many readers of text (Python's
// splitlines among them), as the C1 control NEL does.
bool needsEscape(QChar c) {
    // Printable ASCII, nearly every unit of a path, settles it without the Unicode tables.
    if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
        return false;
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

bool isWrittenAsIs(QChar c) {
    return c != u'\\' && !needsEscape(c);
}

} // namespace

QString escapedField(const QString& text) {
    // A listing of a crowded disk prints a hundred thousand fields, nearly all with nothing to
    // escape: those are shared, not copied.
    if (std::all_of(text.begin(), text.end(), isWrittenAsIs))
        return text;
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        default:
            if (needsEscape(c))
                escaped += hexEscape(c.unicode());
            else
                escaped += c;
        }
    }
    return escaped;
}
