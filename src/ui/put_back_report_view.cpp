/*
 * Fills a window-modal dialog from the history's report: heading and summary, the failures if
 * there are some, and a Done button. The report is read while the dialog is built and cleared in
 * the history when it finishes, so later changes to it do not show here.
 */
#include "ui/put_back_report_view.h"

#include "model/put_back_texts.h"
#include "model/removal_history.h"
#include "ui/outcome_sheet.h"
#include "ui/push_button.h"
#include "ui/sheet.h"
#include "ui/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Falls back to an empty report when the history has none, so the dialog can be built either way.
PutBackReport shownReport(const RemovalHistory* history) {
    return history->report().value_or(PutBackReport());
}

} // namespace

PutBackReportView::PutBackReportView(RemovalHistory* history, QWidget* parent)
    : QDialog(parent), m_history(history) {
    setWindowModality(Qt::WindowModal);
    const PutBackReport report = shownReport(m_history);
    QVBoxLayout* layout = OutcomeSheet::layOut(this);
    layout->addLayout(makeHeading());
    if (!PutBackTexts::isClean(report))
        layout->addWidget(OutcomeSheet::failureList(
            QStringLiteral("Items that could not be put back"), report.failed, this));
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* done = new PushButton(QStringLiteral("Done"), this);
    done->setAccessibleName(QStringLiteral("Done"));
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(done);
    layout->addLayout(row);
    // Comes after the last part is added, so that the height fits with or without the failure
    // list.
    adjustSize();
    // finished is emitted for accepting and rejecting alike, so Done and Escape both clear the
    // report. The lambda captures the history rather than the dialog, and the history is the
    // context that ends the connection.
    connect(this, &QDialog::finished, m_history, [history = m_history] { history->setReport({}); });
}

QLayout* PutBackReportView::makeHeading() {
    const PutBackReport report = shownReport(m_history);
    auto* summary = new QLabel(PutBackTexts::summary(report), this);
    summary->setWordWrap(true);
    TextStyle::makeSecondary(summary);
    auto* texts = new QVBoxLayout;
    texts->addWidget(OutcomeSheet::headline(PutBackTexts::heading(report), this));
    texts->addWidget(summary);
    return OutcomeSheet::heading(PutBackTexts::isClean(report), texts, this);
}

void PutBackReportView::paintEvent(QPaintEvent*) {
    Sheet::paintEdge(this);
}
