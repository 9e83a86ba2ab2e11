#include "ui/report_view.h"

#include "desktop/file_reveal.h"
#include "model/app_model.h"
#include "model/installer_texts.h"
#include "model/view_texts.h"
#include "platform/access_probe.h"
#include "ui/alert.h"
#include "ui/outcome_sheet.h"
#include "ui/push_button.h"
#include "ui/sheet.h"
#include "ui/text_style.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

RemovalReport shownReport(const AppModel* model) {
    return model->report().value_or(RemovalReport());
}

// Only where the system hides folders behind the permission can it explain a failure, and
// only there is there a settings page to open. A stop explains its own failures.
bool offersFullDiskAccess(const RemovalReport& report) {
    return Platform::guardsPrivateFolders() && !ViewTexts::isClean(report) && !report.stopped;
}

} // namespace

ReportView::ReportView(AppModel* model, QWidget* parent) : QDialog(parent), m_model(model) {
    const RemovalReport report = shownReport(m_model);
    QVBoxLayout* layout = OutcomeSheet::layOut(this);
    layout->addLayout(makeHeading());
    if (!ViewTexts::isClean(report))
        layout->addWidget(OutcomeSheet::failureList(
            QStringLiteral("Items that could not be removed"), report.failed(), this));
    if (offersFullDiskAccess(report)) {
        auto* hint = new QLabel(QStringLiteral("Items inside Containers and other protected "
                                               "folders can only be removed after Ornivex is "
                                               "given Full Disk Access."),
                                this);
        hint->setFont(TextStyle::caption());
        hint->setWordWrap(true);
        TextStyle::makeSecondary(hint);
        layout->addWidget(hint);
    }
    layout->addLayout(makeButtons());
    adjustSize();
    // Closing the sheet in any way, Escape included, dismisses the report.
    connect(this, &QDialog::finished, m_model, [model = m_model] { model->setReport({}); });
}

QLayout* ReportView::makeHeading() {
    const RemovalReport report = shownReport(m_model);
    auto* texts = new QVBoxLayout;
    texts->addWidget(OutcomeSheet::headline(
        ViewTexts::reportHeading(m_model->reportAppName(), report, m_model->reportRemovedApp(),
                                 m_model->reportAppCount()),
        this));
    for (const QString& name : report.forcedToQuit) {
        auto* forced = new QLabel(ViewTexts::forcedToQuit(name), this);
        forced->setAccessibleName(QStringLiteral("Forced to quit"));
        forced->setWordWrap(true);
        texts->addWidget(forced);
    }
    if (report.installer) {
        auto* installer = new QLabel(InstallerTexts::reportLine(*report.installer), this);
        installer->setAccessibleName(QStringLiteral("Installer step"));
        installer->setWordWrap(true);
        texts->addWidget(installer);
    }
    auto* summary = new QLabel(ViewTexts::reportSummary(report), this);
    TextStyle::makeSecondary(summary);
    texts->addWidget(summary);
    return OutcomeSheet::heading(ViewTexts::isClean(report), texts, this);
}

QLayout* ReportView::makeButtons() {
    auto* row = new QHBoxLayout;
    if (offersFullDiskAccess(shownReport(m_model))) {
        auto* settings =
            new PushButton(QStringLiteral("Open Full Disk Access Settings\u2026"), this);
        settings->setAccessibleName(QStringLiteral("Open Full Disk Access Settings"));
        settings->setAutoDefault(false);
        connect(settings, &QPushButton::clicked, this, [this] {
            if (!m_model->openFullDiskAccessSettings())
                Alert::sayNotOpened(this, QStringLiteral("the Full Disk Access settings"));
        });
        row->addWidget(settings);
    }
    row->addStretch();
    const RemovalReport report = shownReport(m_model);
    if (report.hasTrashedItems() && report.journalID) {
        auto* putBack = new PushButton(QStringLiteral("Put Back"), this);
        putBack->setAccessibleName(QStringLiteral("Put Back"));
        putBack->setAutoDefault(false);
        connect(putBack, &QPushButton::clicked, this,
                [this, model = m_model, id = *report.journalID] {
                    accept();
                    model->history()->putBack(id);
                });
        row->addWidget(putBack);
    }
    auto* done = new PushButton(QStringLiteral("Done"), this);
    done->setAccessibleName(QStringLiteral("Done"));
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(done);
    return row;
}

void ReportView::paintEvent(QPaintEvent*) {
    Sheet::paintEdge(this);
}
