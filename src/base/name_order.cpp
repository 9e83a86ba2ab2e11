#include "base/name_order.h"

#include <QLocale>

namespace NameOrder {

QCollator collator() {
    QLocale locale;
    // Qt's collator compares C-locale text by code unit and takes no "root" locale, but
    // English has no tailoring of its own: its collation is the root collation unchanged.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace NameOrder
