/*
 * Shows the selected application, several of them, or what a removed one left, with the related
 * files and the controls to uninstall them. User actions go to the model, and its signals come
 * back to showApp() for the header, showItems() for the list, showPhase() for pages and enabled
 * states, and showConfirmation() for the alert. An uninstall takes this route: the button sets the
 * model's confirming flag, the flag's signal opens the alert, and confirm() clears the flag and
 * starts the work if the user agreed.
 */
#include "ui/detail_view.h"

#include "desktop/file_reveal.h"
#include "desktop/icon_cache.h"
#include "desktop/system_symbol.h"
#include "model/app_model.h"
#include "model/installer_texts.h"
#include "model/view_texts.h"
#include "ui/alert.h"
#include "ui/busy_indicator.h"
#include "ui/caution_wash.h"
#include "ui/check_box.h"
#include "ui/divider.h"
#include "ui/elided_label.h"
#include "ui/leftover_list_model.h"
#include "ui/leftover_row_delegate.h"
#include "ui/push_button.h"
#include "ui/row_actions.h"
#include "ui/selectable_line.h"
#include "ui/symbol_label.h"
#include "ui/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int headerIconSize = 56;

// The packages that would go along are named before the user agrees to them.
// Names every selected application, and counts it as running when any of them runs.
QString confirmationWithInstaller(const AppModel& model, bool permanently) {
    const QList<AppInfo> apps = model.selectedApps();
    const bool isRunning = std::any_of(apps.begin(), apps.end(), [&](const AppInfo& app) {
        return !model.runningInstances(app).isEmpty();
    });
    const QString message = ViewTexts::confirmationMessage(model.selectedItems(), permanently,
                                                           model.selectionName(), isRunning);
    // An empty text means that no installer has anything to add, and the message then stands
    // alone.
    const QString installers = InstallerTexts::confirmation(model.installerPlans());
    return installers.isEmpty() ? message : installers + u' ' + message;
}

QLabel* label(const QString& text, const QFont& font, QWidget* parent) {
    auto* result = new QLabel(text, parent);
    result->setFont(font);
    return result;
}

// A page that shows its widgets centred in all the space it has.
QWidget* centredPage(std::initializer_list<QWidget*> widgets, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    // Equal stretches above and below the widgets hold them in the middle of the page's height.
    layout->addStretch();
    for (QWidget* widget : widgets) {
        widget->setParent(page);
        layout->addWidget(widget, 0, Qt::AlignHCenter);
    }
    layout->addStretch();
    return page;
}

} // namespace

// The make functions fill the member pointers that the show functions use without a null check, so
// all the parts are built first. The three calls at the end then bring the view to the model's
// present state, as the signals report later changes alone.
DetailView::DetailView(AppModel* model, Platform::IconCache* icons, QWidget* parent)
    : QWidget(parent), m_model(model), m_icons(icons) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(horizontalDivider(this));
    layout->addWidget(makeBanner());
    m_bannerDivider = horizontalDivider(this);
    layout->addWidget(m_bannerDivider);
    layout->addWidget(makeContent(), 1);
    layout->addWidget(horizontalDivider(this));
    layout->addWidget(makeFooter());
    connectModel();
    showApp();
    showItems();
    showPhase();
}

QWidget* DetailView::makeHeader() {
    auto* header = new QWidget(this);
    m_icon = new QLabel(header);
    m_icon->setFixedSize(headerIconSize, headerIconSize);
    // A long name or identifier must not take the sidebar's width: the name is shortened,
    // and the identity line, which stays selectable as a whole, is cut at the edge.
    m_name = new ElidedLabel(header, Qt::ElideRight);
    m_name->setFont(TextStyle::pageTitle());
    m_identity = new SelectableLine(header);
    m_identity->setFont(TextStyle::body());
    TextStyle::makeSecondary(m_identity);
    m_path = new ElidedLabel(header);
    m_path->setFont(TextStyle::caption());
    TextStyle::makeSecondary(m_path);
    m_rescan = new PushButton(QStringLiteral("Rescan"), header);
    m_rescan->setAccessibleName(QStringLiteral("Rescan"));
    // The click goes straight to the model; the button's enabled state comes from showPhase().
    connect(m_rescan, &QPushButton::clicked, m_model, &AppModel::rescan);

    auto* names = new QVBoxLayout;
    names->setSpacing(3);
    names->addWidget(m_name);
    names->addWidget(m_identity);
    names->addWidget(m_path);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    row->addWidget(m_icon);
    row->addLayout(names, 1);
    row->addWidget(m_rescan);
    return header;
}

QWidget* DetailView::makeBanner() {
    // Whether the banner shows is decided in showPhase(), which hides its divider along with it so
    // that no double line remains.
    m_banner = new CautionWash(this);

    auto* symbol = new SymbolLabel(QStringLiteral("lock.shield"), 15, m_banner);
    symbol->setSymbol(QStringLiteral("lock.shield"), TextStyle::caution(palette()));
    auto* text = label(QStringLiteral("Without Full Disk Access, macOS hides some folders "
                                      "(Containers, Group Containers), so results may be "
                                      "incomplete."),
                       TextStyle::callout(), m_banner);
    text->setWordWrap(true);
    auto* open = new PushButton(QStringLiteral("Open Settings\u2026"), m_banner);
    open->setAccessibleName(QStringLiteral("Open Settings"));
    connect(open, &QPushButton::clicked, this, [this] {
        // A false result means that the settings did not open, and the user is told so instead of
        // seeing a click without effect.
        if (!m_model->openFullDiskAccessSettings())
            Alert::sayNotOpened(this, QStringLiteral("the Full Disk Access settings"));
    });

    auto* row = new QHBoxLayout(m_banner);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(10);
    row->addWidget(symbol);
    row->addWidget(text, 1);
    row->addWidget(open);
    return m_banner;
}

QWidget* DetailView::makeContent() {
    // The stack holds three pages: searching, the list, and nothing found. showPhase() picks one
    // by pointer, so the order in which they are added does not matter.
    m_content = new QStackedWidget(this);
    auto* searching =
        label(QStringLiteral("Searching for related files\u2026"), TextStyle::body(), nullptr);
    TextStyle::makeSecondary(searching);
    // The label and the indicator are made without a parent, because centredPage() gives them the
    // page as theirs.
    m_scanningPage = centredPage({new BusyIndicator(32), searching}, m_content);
    auto* nothing =
        label(QStringLiteral("Nothing found for this application."), TextStyle::body(), nullptr);
    TextStyle::makeSecondary(nothing);
    m_nothingPage = centredPage({nothing}, m_content);

    m_list = new QListView(m_content);
    m_list->setAccessibleName(QStringLiteral("Related files"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setContentsMargins(8, 0, 8, 8);
    m_listModel = new LeftoverListModel(
        [model = m_model](const FilePath& url) { return model->displayPath(url); },
        m_model->places().layout, this);
    m_list->setModel(m_listModel);
    auto* delegate = new LeftoverRowDelegate(m_icons, m_list);
    m_list->setItemDelegate(delegate);
    // A click on a row's box asks the model to change its set; the model's checkedChanged signal
    // then brings the new set back to the list. The overload must be named because setChecked also
    // takes a whole set.
    connect(m_listModel, &LeftoverListModel::checkRequested, m_model,
            qOverload<const Leftover&, bool>(&AppModel::setChecked));
    m_rowActions = new RowActions(m_list, LeftoverListModel::pathRole, this);
    connect(delegate, &LeftoverRowDelegate::revealRequested, m_rowActions, &RowActions::reveal);
    // An icon may finish loading after its row was painted, so the visible rows are painted again.
    // The empty qOverload picks the update() without arguments.
    connect(m_icons, &Platform::IconCache::iconLoaded, m_list->viewport(),
            qOverload<>(&QWidget::update));

    m_content->addWidget(m_scanningPage);
    m_content->addWidget(m_list);
    m_content->addWidget(m_nothingPage);
    return m_content;
}

QWidget* DetailView::makeFooter() {
    auto* footer = new QWidget(this);
    m_summary = label({}, TextStyle::body(), footer);
    m_permanently =
        new CheckBox(QStringLiteral("Delete permanently instead of moving to the Trash"), footer);
    m_permanently->setFont(TextStyle::caption());
    // The box writes to the model, and showPhase() writes the model's value back to the box with
    // signals blocked, which keeps the two from calling each other in a circle.
    connect(m_permanently, &QCheckBox::toggled, m_model, &AppModel::setDeletePermanently);

    m_select = new QToolButton(footer);
    m_select->setText(QStringLiteral("Select"));
    m_select->setAccessibleName(QStringLiteral("Select"));
    // The button has no action of its own: a press opens the menu at once.
    m_select->setPopupMode(QToolButton::InstantPopup);
    m_select->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_select->setFixedWidth(90);
    auto* menu = new QMenu(m_select);
    menu->addAction(QStringLiteral("Recommended"), m_model, &AppModel::selectRecommended);
    menu->addAction(QStringLiteral("All"), m_model, &AppModel::selectAll);
    // An empty set unchecks everything. A lambda is needed here since the action has no argument
    // to pass.
    menu->addAction(QStringLiteral("None"), m_model, [model = m_model] { model->setChecked({}); });
    m_select->setMenu(menu);

    m_uninstall = new PushButton(QStringLiteral("Uninstall\u2026"), footer);
    m_uninstall->setAccessibleName(QStringLiteral("Uninstall"));
    m_uninstall->setDefault(true);
    // Nothing is removed by this click. It sets a flag in the model, whose signal leads to
    // showConfirmation().
    connect(m_uninstall, &QPushButton::clicked, m_model,
            [model = m_model] { model->setConfirmingUninstall(true); });
    // A window has no default button of its own: Return and Enter are taken here.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Qt's default context for a shortcut is the whole window, so the focus need not be inside
        // this view. Key_Enter is the key of the number pad.
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, m_uninstall, [this] {
            if (m_uninstall->isEnabled())
                m_uninstall->click();
        });
    }

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_summary);
    texts->addWidget(m_permanently);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    row->addLayout(texts);
    row->addStretch();
    row->addWidget(m_select);
    row->addWidget(m_uninstall);
    return footer;
}

void DetailView::connectModel() {
    // One lambda serves many signals, because showPhase() works out its whole result from the
    // model and does not need to know what changed.
    const auto phase = [this] { showPhase(); };
    // The braced list needs member pointers of one type, so a signal with a different signature
    // cannot join it and must be connected separately.
    for (const auto signal :
         {&AppModel::isScanningChanged, &AppModel::isRemovingChanged, &AppModel::itemsChanged,
          &AppModel::checkedChanged, &AppModel::hasFullDiskAccessChanged,
          &AppModel::deletePermanentlyChanged})
        connect(m_model, signal, this, phase);
    connect(m_model, &AppModel::selectedAppIDsChanged, this, &DetailView::showApp);
    connect(m_model, &AppModel::selectedAppIDsChanged, this, phase);
    connect(m_model, &AppModel::appsChanged, this, &DetailView::showApp);
    connect(m_model, &AppModel::itemsChanged, this, &DetailView::showItems);
    // Passes the checked set alone to the list, so a click on a box does not set the groups again.
    connect(m_model, &AppModel::checkedChanged, this,
            [this] { m_listModel->setChecked(m_model->checked()); });
    connect(m_model, &AppModel::confirmingUninstallChanged, this, &DetailView::showConfirmation);
    connect(m_model, &AppModel::installerPlanChanged, this, &DetailView::showPhase);
    connect(m_model, &AppModel::removedAppsChanged, this, &DetailView::showApp);
    connect(m_icons, &Platform::IconCache::iconLoaded, this, [this](const QString& path) {
        // The cache reports the icons of list rows as well; those with a path other than the
        // header's are ignored here.
        if (path == shownIconPath().path())
            showIcon();
    });
}

void DetailView::showApp() {
    // A removed application is looked for first, as it has a group of items but no AppInfo to read
    // from. Without an identifier, the second line says that it is no longer installed.
    if (const std::optional<OrphanGroup> group = m_model->selectedRemovedApp()) {
        m_name->setText(group->name);
        m_identity->setFullText(group->identifier.value_or(QStringLiteral("No longer installed")));
        m_path->setText(group->reason);
        showIcon();
        showUninstallLabel();
        return;
    }
    const std::optional<AppInfo> app = m_model->selectedApp();
    // With nothing selected the old texts stay, unseen, since ContentView turns to the empty state
    // in that case.
    if (!app)
        return;
    // With three applications selected, the name reads "3 Applications", the line below carries
    // the selection's name, and the path is cleared because no single one would fit.
    if (const qsizetype count = m_model->selectedAppIDs().size(); count > 1) {
        m_name->setText(QString::number(count) + QStringLiteral(" Applications"));
        m_identity->setFullText(m_model->selectionName());
        m_path->setText(QString());
    } else {
        m_name->setText(app->name);
        m_identity->setFullText(ViewTexts::identityLine(*app));
        m_path->setText(m_model->displayPath(app->url));
    }
    showIcon();
    showUninstallLabel();
}

// What a gone application left has no application to uninstall, only items to remove.
void DetailView::showUninstallLabel() {
    const bool isGone = m_model->selectedRemovedApp().has_value();
    m_uninstall->setText(isGone ? QStringLiteral("Remove\u2026") : QStringLiteral("Uninstall\u2026"));
    m_uninstall->setAccessibleName(isGone ? QStringLiteral("Remove") : QStringLiteral("Uninstall"));
}

void DetailView::showIcon() {
    // The size is in logical pixels: on a screen with a ratio of 2, this asks for 112 by 112
    // device pixels. If the cache delivers the icon later, the iconLoaded connection calls this
    // again.
    m_icon->setPixmap(m_icons->icon(shownIconPath())
                          .pixmap(QSize(headerIconSize, headerIconSize), devicePixelRatioF()));
}

// A gone application's icon went with its bundle; its first item stands for it.
FilePath DetailView::shownIconPath() const {
    // A group without items gives an empty path.
    if (const std::optional<OrphanGroup> group = m_model->selectedRemovedApp())
        return group->items.isEmpty() ? FilePath() : group->items.first().url;
    // The desktop entry is preferred to the application's own path, the same choice that
    // AppListModel makes for its rows, so both ask the cache for the same icon.
    if (const std::optional<AppInfo> app = m_model->selectedApp())
        return app->desktopFile.value_or(app->url);
    return {};
}

void DetailView::showItems() {
    m_listModel->setGroups(m_model->groups());
    m_listModel->setChecked(m_model->checked());
    // m_listShowsApp is the application for which the list was last scrolled to the top. A rescan
    // of that application keeps the user's position. An empty result returns before the id is
    // stored, so the first items that arrive for a new selection still start at the top.
    if (m_model->items().isEmpty() || m_listShowsApp == m_model->selectedAppID())
        return;
    m_listShowsApp = m_model->selectedAppID();
    m_list->scrollToTop();
}

// Another application browsed while one is removed is not greyed as if it were going too.
bool DetailView::isRemovingShownApp() const {
    // The first test keeps the absence of a removal from matching the absence of a selection.
    return m_model->removingID() && m_model->removingID() == m_model->selectedAppID();
}

// Derives each visible and enabled state afresh from the model and keeps none of its own, so it
// may be called at any time, any number of times and after any signal.
void DetailView::showPhase() {
    const bool scanning = m_model->isScanning();
    const bool removing = isRemovingShownApp();
    const bool hasItems = !m_model->items().isEmpty();
    const qsizetype selectedCount = m_model->selectedItems().size();

    m_banner->setVisible(!m_model->hasFullDiskAccess());
    m_bannerDivider->setVisible(!m_model->hasFullDiskAccess());
    m_rescan->setEnabled(!scanning && !removing);
    // A running scan comes before the items: the searching page shows even while the model still
    // has some. The nothing-found page needs both a finished scan and an empty list.
    m_content->setCurrentWidget(scanning ? m_scanningPage : hasItems ? m_list : m_nothingPage);
    m_list->setEnabled(!removing);
    m_summary->setText(ViewTexts::selectionSummary(selectedCount, m_model->items().size(),
                                                   m_model->selectedSize()));
    // Without the blocker, setChecked() would emit toggled and send the value back to the model it
    // has just come from. The block lasts until the function returns.
    const QSignalBlocker quiet(m_permanently);
    m_permanently->setChecked(m_model->deletePermanently());
    m_select->setEnabled(hasItems && !removing);
    // One uninstall at a time, whichever application it is about.
    m_uninstall->setEnabled((selectedCount > 0 || m_model->hasInstallerStep()) && !scanning &&
                            !m_model->isRemoving());
}

void DetailView::showConfirmation() {
    if (!m_model->confirmingUninstall()) {
        // The flag can fall while the alert is open, and then the alert has to go too. After an
        // answer, confirm() clears the flag when the alert is already hidden, and the visibility
        // test avoids closing it a second time.
        if (m_confirmation && m_confirmation->isVisible())
            m_confirmation->close();
        return;
    }
    const bool isGone = m_model->selectedRemovedApp().has_value();
    // One alert at a time, and none without something selected to remove.
    if (m_confirmation || (!m_model->selectedApp() && !isGone))
        return;
    // Read once, so the message and the button's label speak of the same kind of deletion.
    const bool permanently = m_model->deletePermanently();
    const QString title = isGone ? ViewTexts::removedAppConfirmationTitle(m_model->selectionName())
                                 : ViewTexts::confirmationTitle(m_model->selectionName());
    m_confirmation = new Alert(title,
                               confirmationWithInstaller(*m_model, permanently), this);
    QPushButton* destroy =
        m_confirmation->addDestructiveButton(ViewTexts::confirmationButton(permanently));
    QPushButton* cancel = m_confirmation->addButton(QMessageBox::Cancel);
    // Return must never delete by itself: the safe answer is the default.
    m_confirmation->setDefaultButton(cancel);
    // Escape and closing the box count as Cancel.
    m_confirmation->setEscapeButton(cancel);
    connect(
        m_confirmation, &QMessageBox::finished, this,
        [this, box = m_confirmation.data(), destroy] { confirm(box->clickedButton() == destroy); });
    m_confirmation->present();
}

void DetailView::confirm(bool accepted) {
    // Cleared for either answer and before the work starts, so the model is not left waiting for a
    // reply while it uninstalls.
    m_model->setConfirmingUninstall(false);
    if (accepted)
        m_model->uninstall();
}

Alert* DetailView::confirmation() const {
    // Null while no alert exists.
    return m_confirmation;
}
