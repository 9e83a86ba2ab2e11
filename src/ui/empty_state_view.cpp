#include "ui/empty_state_view.h"

#include "ui/symbol_label.h"
#include "ui/text_style.h"

#include <QLabel>
#include <QVBoxLayout>

EmptyStateView::EmptyStateView(QWidget* parent) : QWidget(parent) {
    auto* symbol = new SymbolLabel(QStringLiteral("trash.slash"), 44, this);
    auto* title = new QLabel(QStringLiteral("Select an application to uninstall"), this);
    title->setFont(TextStyle::title3());
    auto* hint = new QLabel(
        QStringLiteral("or drop an .app here. Ornivex finds its support files, caches, "
                       "preferences,\ncontainers, launch items and receipts, and removes only "
                       "what you confirm."),
        this);
    hint->setAlignment(Qt::AlignCenter);
    TextStyle::makeSecondary(hint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(12);
    layout->addStretch();
    layout->addWidget(symbol, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(hint, 0, Qt::AlignHCenter);
    layout->addStretch();
}
