#include "ui/put_back_report_view.h"

#include "model/put_back_texts.h"
#include "model/removal_history.h"
#include "ui/failure_list_model.h"
#include "ui/failure_row_delegate.h"
#include "ui/row_actions.h"
#include "ui/sheet.h"
#include "ui/symbol_label.h"
#include "ui/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

PutBackReport shownReport(const RemovalHistory* history) {
    return history->report().value_or(PutBackReport());
}

} // namespace

PutBackReportView::PutBackReportView(RemovalHistory* history, QWidget* parent)
    : QDialog(parent), m_history(history) {
    setWindowTitle(QStringLiteral("Ornivex"));
    setWindowModality(Qt::WindowModal);
    setFixedWidth(520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);
    layout->addLayout(makeHeading());
    if (!PutBackTexts::isClean(shownReport(m_history)))
        layout->addWidget(makeFailures());
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setAccessibleName(QStringLiteral("Done"));
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(done);
    layout->addLayout(row);
    adjustSize();
    connect(this, &QDialog::finished, m_history, [history = m_history] { history->setReport({}); });
}

QLayout* PutBackReportView::makeHeading() {
    const PutBackReport report = shownReport(m_history);
    const bool clean = PutBackTexts::isClean(report);
    const QString symbolName = clean ? QStringLiteral("checkmark.circle.fill")
                                     : QStringLiteral("exclamationmark.triangle.fill");
    auto* symbol = new SymbolLabel(symbolName, 30, this);
    symbol->setSymbol(symbolName,
                      clean ? TextStyle::success(palette()) : TextStyle::caution(palette()));
    auto* heading = new QLabel(PutBackTexts::heading(report), this);
    heading->setFont(TextStyle::headline());
    heading->setWordWrap(true);
    auto* summary = new QLabel(PutBackTexts::summary(report), this);
    summary->setWordWrap(true);
    TextStyle::makeSecondary(summary);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(heading);
    texts->addWidget(summary);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(symbol);
    row->addLayout(texts, 1);
    return row;
}

QWidget* PutBackReportView::makeFailures() {
    auto* list = new QListView(this);
    list->setAccessibleName(QStringLiteral("Items that could not be put back"));
    list->setMinimumHeight(140);
    list->setMaximumHeight(260);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* failures = new FailureListModel(list);
    failures->setFailures(shownReport(m_history).failed);
    list->setModel(failures);
    auto* delegate = new FailureRowDelegate(list);
    list->setItemDelegate(delegate);
    auto* actions = new RowActions(list, Qt::DisplayRole, this);
    connect(delegate, &FailureRowDelegate::revealRequested, actions, &RowActions::reveal);
    return list;
}

void PutBackReportView::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    Sheet::paintEdge(this);
}
