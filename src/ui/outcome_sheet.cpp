/*
 * Builds the common parts of the sheets that report an outcome. A caller starts with layOut(),
 * adds the result of heading() to the column it gets back, and adds failureList() if there is
 * something to list. The widgets are children of the sheet and go with it.
 */
#include "ui/outcome_sheet.h"

#include "ui/failure_list_model.h"
#include "ui/failure_row_delegate.h"
#include "ui/row_actions.h"
#include "ui/symbol_label.h"
#include "ui/text_style.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

namespace OutcomeSheet {

// Passing the sheet to the constructor installs the layout on it. A widget takes just one, so this
// is called once per sheet.
QVBoxLayout* layOut(QDialog* sheet) {
    sheet->setWindowTitle(QStringLiteral("Ornivex"));
    sheet->setFixedWidth(520);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);
    return layout;
}

QLabel* headline(const QString& text, QWidget* sheet) {
    auto* label = new QLabel(text, sheet);
    label->setFont(TextStyle::headline());
    label->setWordWrap(true);
    return label;
}

QLayout* heading(bool clean, QLayout* texts, QWidget* sheet) {
    const QString symbolName = clean ? QStringLiteral("checkmark.circle.fill")
                                     : QStringLiteral("exclamationmark.triangle.fill");
    auto* symbol = new SymbolLabel(symbolName, 30, sheet);
    // Set a second time to give the symbol its colour: success for a clean outcome, caution
    // otherwise.
    symbol->setSymbol(symbolName, clean ? TextStyle::success(sheet->palette())
                                        : TextStyle::caution(sheet->palette()));
    texts->setSpacing(2);
    // Has no parent yet; the caller hands it over by adding it to the sheet's layout.
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(symbol);
    row->addLayout(texts, 1);
    return row;
}

QWidget* failureList(const QString& accessibleName, const QList<RemovalReport::Failure>& failures,
                     QWidget* sheet) {
    auto* list = new QListView(sheet);
    list->setAccessibleName(accessibleName);
    list->setMinimumHeight(140);
    list->setMaximumHeight(260);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view takes ownership of neither its model nor its delegate, so both are made children of
    // the list.
    auto* model = new FailureListModel(list);
    model->setFailures(failures);
    list->setModel(model);
    auto* delegate = new FailureRowDelegate(list);
    list->setItemDelegate(delegate);
    auto* actions = new RowActions(list, Qt::DisplayRole, sheet);
    // The delegate only reports the click on a row's button; the row actions carry it out.
    QObject::connect(delegate, &FailureRowDelegate::revealRequested, actions, &RowActions::reveal);
    return list;
}

} // namespace OutcomeSheet
