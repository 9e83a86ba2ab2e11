#include "cli/text_field.h"

namespace {

QString hexEscape(char16_t unit) {
    return unit <= 0xff ? QStringLiteral("\\x%1").arg(unit, 2, 16, QLatin1Char('0'))
                        : QStringLiteral("\\u%1").arg(unit, 4, 16, QLatin1Char('0'));
}

// The line and paragraph separators end a line for many readers of text (Python's
// splitlines among them), as the C1 control NEL does.
bool needsEscape(QChar c) {
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
           c.category() == QChar::Separator_Paragraph;
}

} // namespace

QString escapedField(const QString& text) {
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
