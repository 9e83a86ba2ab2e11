#pragma once

#include "removal/removal_report.h"

#include <QList>
#include <QString>

class QDialog;
class QLabel;
class QLayout;
class QVBoxLayout;
class QWidget;

// What the sheets telling how a removal or a put back went have in common, so that the two
// read alike: their frame, the heading beside its symbol, and the list of what failed.
namespace OutcomeSheet {

// Titles and sizes `sheet`, and gives it the column its parts go into, top to bottom.
QVBoxLayout* layOut(QDialog* sheet);
// The outcome's headline, in the heading's font.
QLabel* headline(const QString& text, QWidget* sheet);
// The symbol of a clean or a troubled outcome beside the column of `texts`.
QLayout* heading(bool clean, QLayout* texts, QWidget* sheet);
// The items that failed, each with its reason and a button that reveals it.
QWidget* failureList(const QString& accessibleName, const QList<RemovalReport::Failure>& failures,
                     QWidget* sheet);

} // namespace OutcomeSheet
