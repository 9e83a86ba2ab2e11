#include "ui/report_view.h"

#include "desktop/file_reveal.h"
#include "model/app_model.h"
#include "model/view_texts.h"
#include "ui/failure_list_model.h"
#include "ui/failure_row_delegate.h"
#include "ui/symbol_label.h"
#include "ui/text_style.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

RemovalReport shownReport(const AppModel* model) {
    return model->report().value_or(RemovalReport());
}

} // namespace

ReportView::ReportView(AppModel* model, QWidget* parent) : QDialog(parent), m_model(model) {
    setWindowTitle(QStringLiteral("Ornivex"));
    setWindowModality(Qt::WindowModal);
    setFixedWidth(520);
    const bool clean = ViewTexts::isClean(shownReport(m_model));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);
    layout->addLayout(makeHeading());
    if (!clean) {
        layout->addWidget(makeFailures());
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
                      clean ? TextStyle::green(palette()) : TextStyle::orange(palette()));
    auto* heading = new QLabel(ViewTexts::reportHeading(m_model->reportAppName(), report), this);
    heading->setFont(TextStyle::headline());
    heading->setWordWrap(true);
    auto* summary = new QLabel(ViewTexts::reportSummary(report), this);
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

QWidget* ReportView::makeFailures() {
    auto* list = new QListView(this);
    list->setAccessibleName(QStringLiteral("Items that could not be removed"));
    list->setMinimumHeight(140);
    list->setMaximumHeight(260);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* failures = new FailureListModel(list);
    failures->setFailures(shownReport(m_model).failed);
    list->setModel(failures);
    auto* delegate = new FailureRowDelegate(list);
    list->setItemDelegate(delegate);
    connect(delegate, &FailureRowDelegate::revealRequested, this, &Platform::revealInFileManager);

    // The paths are there to be copied, and the reveal button has a key of its own.
    auto* copy = new QAction(QStringLiteral("Copy Path"), list);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, list, [list] {
        if (list->currentIndex().isValid())
            QApplication::clipboard()->setText(list->currentIndex().data().toString());
    });
    auto* reveal = new QAction(QStringLiteral("Show in Finder"), list);
    reveal->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    reveal->setShortcutContext(Qt::WidgetShortcut);
    connect(reveal, &QAction::triggered, list, [failures, list] {
        if (const auto* failure = failures->failureAt(list->currentIndex().row()))
            Platform::revealInFileManager(failure->url);
    });
    list->addActions({copy, reveal});
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    return list;
}

QLayout* ReportView::makeButtons() {
    auto* row = new QHBoxLayout;
    if (!ViewTexts::isClean(shownReport(m_model))) {
        auto* settings =
            new QPushButton(QStringLiteral("Open Full Disk Access Settings\u2026"), this);
        settings->setAccessibleName(QStringLiteral("Open Full Disk Access Settings"));
        settings->setAutoDefault(false);
        connect(settings, &QPushButton::clicked, m_model, &AppModel::openFullDiskAccessSettings);
        row->addWidget(settings);
    }
    row->addStretch();
    const RemovalReport report = shownReport(m_model);
    if (report.hasTrashedItems() && report.journalID) {
        auto* putBack = new QPushButton(QStringLiteral("Put Back"), this);
        putBack->setAccessibleName(QStringLiteral("Put Back"));
        putBack->setAutoDefault(false);
        connect(putBack, &QPushButton::clicked, this,
                [this, model = m_model, id = *report.journalID] {
                    accept();
                    model->history()->putBack(id);
                });
        row->addWidget(putBack);
    }
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setAccessibleName(QStringLiteral("Done"));
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(done);
    return row;
}
