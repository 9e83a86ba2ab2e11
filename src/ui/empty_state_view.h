#pragma once

#include "base/layout.h"

#include <QWidget>

// What the detail column shows while no application is selected.
class EmptyStateView : public QWidget {
    Q_OBJECT

public:
    explicit EmptyStateView(Layout layout, QWidget* parent = nullptr);
};
