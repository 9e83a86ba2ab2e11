#pragma once

#include <QPointer>
#include <QWidget>

class AppModel;
class BusyIndicator;
class ElidedLabel;
class LeftoverListModel;
class QCheckBox;
class QLabel;
class QListView;
class QMessageBox;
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
    BusyIndicator* removalIndicator() const { return m_removalIndicator; }
    QStackedWidget* content() const { return m_content; }
    QWidget* accessBanner() const { return m_banner; }
    QLabel* summary() const { return m_summary; }
    QMessageBox* confirmation() const;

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

    AppModel* m_model;
    Platform::IconCache* m_icons;
    LeftoverListModel* m_listModel = nullptr;

    QLabel* m_icon = nullptr;
    ElidedLabel* m_name = nullptr;
    QLabel* m_identity = nullptr;
    ElidedLabel* m_path = nullptr;
    QPushButton* m_rescan = nullptr;
    QWidget* m_banner = nullptr;
    QWidget* m_bannerDivider = nullptr;
    QStackedWidget* m_content = nullptr;
    QWidget* m_scanningPage = nullptr;
    QListView* m_list = nullptr;
    QWidget* m_nothingPage = nullptr;
    QLabel* m_summary = nullptr;
    QCheckBox* m_permanently = nullptr;
    QToolButton* m_select = nullptr;
    BusyIndicator* m_removalIndicator = nullptr;
    QPushButton* m_uninstall = nullptr;
    // The alert exists only while it is shown.
    QPointer<QMessageBox> m_confirmation;
};
