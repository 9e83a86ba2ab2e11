#pragma once

#include <QWidget>

// What the detail column shows while no application is selected.
class EmptyStateView : public QWidget {
    Q_OBJECT

public:
    explicit EmptyStateView(QWidget* parent = nullptr);
};
