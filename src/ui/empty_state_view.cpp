/*
 * Stacks a symbol, a title and a hint in one centred column. The hint's wording depends on the
 * layout passed in, which is read once here, so showing another layout takes a new view.
 */
#include "ui/empty_state_view.h"

#include "model/view_texts.h"
#include "ui/symbol_label.h"
#include "ui/text_style.h"

#include <QLabel>
#include <QVBoxLayout>

EmptyStateView::EmptyStateView(Layout layout, QWidget* parent) : QWidget(parent) {
    auto* symbol = new SymbolLabel(QStringLiteral("trash.slash"), 44, this);
    auto* title = new QLabel(QStringLiteral("Select an application to uninstall"), this);
    title->setFont(TextStyle::placeholderTitle());
    auto* hint = new QLabel(ViewTexts::emptyStateHint(layout), this);
    hint->setAlignment(Qt::AlignCenter);
    TextStyle::makeSecondary(hint);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(12);
    // This stretch and its twin at the end share the spare height equally.
    column->addStretch();
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addWidget(hint, 0, Qt::AlignHCenter);
    column->addStretch();
}
