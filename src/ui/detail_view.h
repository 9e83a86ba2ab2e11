#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class Alert;
class AppModel;
class CheckBox;
class ElidedLabel;
class LeftoverListModel;
class RowActions;
class SelectableLine;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace Platform {
class IconCache;
}

// The selected application: who it is, what the scan found, which items go, and how.
// Everything it shows is read from the model whenever the model announces a change.
class DetailView : public QWidget {
    Q_OBJECT

public:
    DetailView(AppModel* model, Platform::IconCache* icons, QWidget* parent = nullptr);

    // The parts a test or the demo mode needs to reach.
    QListView* leftoverList() const { return m_list; }
    QPushButton* uninstallButton() const { return m_uninstall; }
    QPushButton* rescanButton() const { return m_rescan; }
    QToolButton* selectButton() const { return m_select; }
    QStackedWidget* content() const { return m_content; }
    QWidget* accessBanner() const { return m_banner; }
    QLabel* summary() const { return m_summary; }
    Alert* confirmation() const;
    SelectableLine* identityLine() const { return m_identity; }

private:
    QWidget* makeHeader();
    QWidget* makeBanner();
    QWidget* makeContent();
    QWidget* makeFooter();
    void connectModel();

    void showApp();
    void showIcon();
    void showItems();
    void showPhase();
    void showConfirmation();
    void confirm(bool accepted);
    bool isRemovingShownApp() const;

    AppModel* m_model;
    Platform::IconCache* m_icons;
    LeftoverListModel* m_listModel = nullptr;

    QLabel* m_icon = nullptr;
    ElidedLabel* m_name = nullptr;
    SelectableLine* m_identity = nullptr;
    ElidedLabel* m_path = nullptr;
    QPushButton* m_rescan = nullptr;
    QWidget* m_banner = nullptr;
    QWidget* m_bannerDivider = nullptr;
    QStackedWidget* m_content = nullptr;
    QWidget* m_scanningPage = nullptr;
    QListView* m_list = nullptr;
    QWidget* m_nothingPage = nullptr;
    QLabel* m_summary = nullptr;
    CheckBox* m_permanently = nullptr;
    QToolButton* m_select = nullptr;
    QPushButton* m_uninstall = nullptr;
    RowActions* m_rowActions = nullptr;
    // The alert exists only while it is shown.
    QPointer<Alert> m_confirmation;
    // A newly selected application's list starts at its top, not where the last one was.
    std::optional<QString> m_listShowsApp;
};
