#include "ui/report_view.h"

#include "desktop/file_reveal.h"
#include "model/app_model.h"
#include "model/installer_texts.h"
#include "model/view_texts.h"
#include "platform/access_probe.h"
#include "ui/alert.h"
#include "ui/failure_list_model.h"
#include "ui/failure_row_delegate.h"
#include "ui/push_button.h"
#include "ui/row_actions.h"
#include "ui/sheet.h"
#include "ui/symbol_label.h"
#include "ui/text_style.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

RemovalReport shownReport(const AppModel* model) {
    return model->report().value_or(RemovalReport());
}

// Only where the system hides folders behind the permission can it explain a failure, and
// only there is there a settings page to open. A stop explains its own failures.
bool offersFullDiskAccess(const RemovalReport& report) {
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
    setWindowTitle(QStringLiteral("Ornivex"));
    setFixedWidth(520);
    const RemovalReport report = shownReport(m_model);
    const bool clean = ViewTexts::isClean(report);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);
    layout->addLayout(makeHeading());
    if (m_model->reportByApp().size() > 1)
        layout->addWidget(makeApplications());
    else if (!clean)
        layout->addWidget(makeFailures(report.failed()));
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
    const bool clean = ViewTexts::isClean(report);
    const QString symbolName = clean ? QStringLiteral("checkmark.circle.fill")
                                     : QStringLiteral("exclamationmark.triangle.fill");
    auto* symbol = new SymbolLabel(symbolName, 30, this);
    symbol->setSymbol(symbolName,
                      clean ? TextStyle::success(palette()) : TextStyle::caution(palette()));
    auto* heading =
        new QLabel(ViewTexts::reportHeading(m_model->reportAppName(), report,
                                            m_model->reportRemovedApp(), m_model->reportAppCount()),
                   this);
    heading->setFont(TextStyle::headline());
    heading->setWordWrap(true);
    auto* summary = new QLabel(ViewTexts::reportSummary(report), this);
    TextStyle::makeSecondary(summary);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(heading);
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
    texts->addWidget(summary);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(symbol);
    row->addLayout(texts, 1);
    return row;
}

// Each application under its name, with its installer's step and what of its items stayed.
QWidget* ReportView::makeApplications() {
    auto* area = new QScrollArea(this);
    area->setAccessibleName(QStringLiteral("Applications"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(area);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    for (const AppReport& group : m_model->reportByApp()) {
        if (column->count() > 0)
            column->addSpacing(10);
        auto* name = new QLabel(group.app.name, content);
        name->setFont(TextStyle::headline());
        name->setAccessibleName(QStringLiteral("Application"));
        column->addWidget(name);
        if (group.installer)
            column->addWidget(installerLine(*group.installer, content));
        auto* summary = new QLabel(
            ViewTexts::appReportLine(group.removedCount(), group.failed().size()), content);
        TextStyle::makeSecondary(summary);
        column->addWidget(summary);
        if (const QList<RemovalReport::Failure> failed = group.failed(); !failed.isEmpty())
            column->addWidget(makeFailures(failed));
    }
    column->addStretch();
    area->setWidget(content);
    area->setMinimumHeight(std::min(content->sizeHint().height(), 160));
    area->setMaximumHeight(360);
    return area;
}

QWidget* ReportView::makeFailures(const QList<RemovalReport::Failure>& failed) {
    auto* list = new QListView(this);
    list->setAccessibleName(QStringLiteral("Items that could not be removed"));
    list->setMinimumHeight(failed.size() > 1 ? 140 : 70);
    list->setMaximumHeight(260);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* failures = new FailureListModel(list);
    failures->setFailures(failed);
    list->setModel(failures);
    auto* delegate = new FailureRowDelegate(list);
    list->setItemDelegate(delegate);
    auto* actions = new RowActions(list, Qt::DisplayRole, this);
    connect(delegate, &FailureRowDelegate::revealRequested, actions, &RowActions::reveal);
    return list;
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
