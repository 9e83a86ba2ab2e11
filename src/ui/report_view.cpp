/*
 * Lays out the result of a removal once, in the constructor, from the report the model holds at
 * that moment; later changes of the report do not redraw it. The heading comes first, then either
 * one block per application or a single list of failures, then the hint on disk access and the
 * buttons. Put Back and Done both close through accept, and the finished signal that follows
 * clears the model's report. Whatever an action needs after that has to be copied beforehand.
 */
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
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Returns a copy, with an empty report standing in when the model has none, so the builders need
// no check of their own.
RemovalReport shownReport(const AppModel* model) {
    return model->report().value_or(RemovalReport());
}

// Only where the system hides folders behind the permission can it explain a failure, and
// only there is there a settings page to open. A stop explains its own failures.
bool offersFullDiskAccess(const RemovalReport& report) {
    // All three conditions must hold: a clean report, a stopped removal or a system without
    // guarded folders each rules the offer out.
    return Platform::guardsPrivateFolders() && !ViewTexts::isClean(report) && !report.stopped;
}

QLabel* installerLine(const InstallerStep& step, QWidget* parent) {
    auto* line = new QLabel(InstallerTexts::reportLine(step), parent);
    line->setAccessibleName(QStringLiteral("Installer step"));
    line->setWordWrap(true);
    return line;
}

} // namespace

ReportView::ReportView(AppModel* model, QWidget* parent) : QDialog(parent), m_model(model) {
    const RemovalReport report = shownReport(m_model);
    QVBoxLayout* layout = OutcomeSheet::layOut(this);
    layout->addLayout(makeHeading());
    // Several applications list their failures inside their own blocks, so the single list serves
    // only a report of at most one application, and only when that report is not clean.
    if (m_model->reportByApp().size() > 1)
        layout->addWidget(makeApplications());
    else if (!ViewTexts::isClean(report))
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

// Stacks the headline, a line per forced quit, the installer steps and the summary, then passes
// the column to OutcomeSheet::heading together with whether the report is clean.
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
    // With several applications each one's step stands under its own name below.
    if (m_model->reportByApp().size() <= 1) {
        for (const RemovalReport::InstallerRun& run : report.installers)
            texts->addWidget(installerLine(run.step, this));
    }
    auto* summary = new QLabel(ViewTexts::reportSummary(report), this);
    TextStyle::makeSecondary(summary);
    texts->addWidget(summary);
    return OutcomeSheet::heading(ViewTexts::isClean(report), texts, this);
}

// Each application under its name, with its installer's step and what of its items stayed.
QWidget* ReportView::makeApplications() {
    auto* area = new QScrollArea(this);
    area->setAccessibleName(QStringLiteral("Applications"));
    // The content follows the width of the area, so wrapping lines fold to it, as the horizontal
    // scroll bar is off.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(area);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    for (const AppReport& group : m_model->reportByApp()) {
        // Space goes in front of each group except the first, whose column is still empty.
        if (column->count() > 0)
            column->addSpacing(10);
        auto* name = new QLabel(group.app.name, content);
        name->setFont(TextStyle::headline());
        name->setAccessibleName(QStringLiteral("Application"));
        column->addWidget(name);
        if (group.installer)
            column->addWidget(installerLine(*group.installer, content));
        const QList<RemovalReport::Failure> failed = group.failed();
        auto* summary =
            new QLabel(ViewTexts::appReportLine(group.removedCount(), failed.size()), content);
        TextStyle::makeSecondary(summary);
        column->addWidget(summary);
        if (!failed.isEmpty())
            column->addWidget(OutcomeSheet::failureList(
                QStringLiteral("Items of %1 that could not be removed").arg(group.app.name),
                failed, content));
    }
    // Takes up spare height, so that short groups stay together at the top.
    column->addStretch();
    area->setWidget(content);
    // Content with a height hint of 90 asks for at least 90, one of 500 for only 160; since the
    // area stops at 360, the latter has to scroll.
    area->setMinimumHeight(std::min(content->sizeHint().height(), 160));
    area->setMaximumHeight(360);
    return area;
}

QLayout* ReportView::makeButtons() {
    auto* row = new QHBoxLayout;
    // The same test as for the hint in the constructor, so hint and button appear together or not
    // at all.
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
    // Both are needed: something must have gone to the Trash, and there must be a journal id to
    // hand to the history.
    if (report.hasTrashedItems() && report.journalID) {
        auto* putBack = new PushButton(QStringLiteral("Put Back"), this);
        putBack->setAccessibleName(QStringLiteral("Put Back"));
        putBack->setAutoDefault(false);
        // The id is copied when the button is made, because accept clears the model's report
        // before putBack runs. Closing first also takes this sheet away before the put back
        // begins.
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
