#pragma once

#include <QMainWindow>

class AppModel;
class ContentView;

namespace Platform {
class IconCache;
}

// The single window: its menus and toolbar around the content, and the drop target for
// application bundles anywhere on it.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(AppModel* model, Platform::IconCache* icons, QWidget* parent = nullptr);

    ContentView* content() const { return m_content; }
    // File > Recent Removals: the journal's entries as a sheet over the window.
    void showRecentRemovals();

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void makeMenus();

    AppModel* m_model;
    ContentView* m_content;
    bool m_hasBeenPlaced = false;
};
