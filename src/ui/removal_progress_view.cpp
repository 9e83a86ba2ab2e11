/*
 * Shows a running removal as a line of text, a bar, the current item and a Cancel button. Three
 * change signals of AppModel lead to the same showProgress, which reads the whole state from the
 * model afresh, so the order in which the signals arrive does not matter. The view keeps no
 * progress of its own, and Cancel only asks the model to stop.
 */
#include "ui/removal_progress_view.h"

#include "model/app_model.h"
#include "model/view_texts.h"
#include "ui/elided_label.h"
#include "ui/push_button.h"
#include "ui/text_style.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int barSteps = 1000;

// Bytes tell a long removal's pace best; items serve when nothing was measured.
int barValue(const RemovalProgress& progress) {
    // With 300 of 800 bytes done the bar stands at 375 of 1000; the cap keeps it at 1000 should
    // more bytes be done than were counted.
    if (progress.byteCount > 0)
        return int(barSteps * std::min(1.0, double(progress.bytesDone) / progress.byteCount));
    // Divides by itemCount, so callers must first make sure it is above zero, as showProgress does
    // through isMeasurable.
    return int(barSteps * double(progress.itemsDone) / progress.itemCount);
}

} // namespace

RemovalProgressView::RemovalProgressView(AppModel* model, QWidget* parent)
    : QWidget(parent), m_model(model), m_line(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_current(new ElidedLabel(this)), m_cancel(new PushButton(QStringLiteral("Cancel"), this)) {
    m_bar->setTextVisible(false);
    m_bar->setAccessibleName(QStringLiteral("Uninstall progress"));
    m_current->setFont(TextStyle::caption());
    TextStyle::makeSecondary(m_current);
    m_cancel->setAccessibleName(QStringLiteral("Cancel the uninstall"));
    m_cancel->setToolTip(QStringLiteral("Stop after the current item"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, m_model, &AppModel::stopRemoval);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(4);
    layout->addWidget(m_line, 0, 0);
    layout->addWidget(m_bar, 1, 0);
    layout->addWidget(m_current, 2, 0);
    layout->addWidget(m_cancel, 0, 1, 3, 1, Qt::AlignVCenter);
    layout->setColumnStretch(0, 1);

    for (const auto signal : {&AppModel::isRemovingChanged, &AppModel::removalProgressChanged,
                              &AppModel::isStoppingRemovalChanged})
        connect(m_model, signal, this, &RemovalProgressView::showProgress);
    showProgress();
}

void RemovalProgressView::showProgress() {
    setVisible(m_model->isRemoving());
    if (!m_model->isRemoving())
        return;
    const RemovalProgress& progress = m_model->removalProgress();
    const QString appName = m_model->removingApp() ? m_model->removingApp()->name : QString();
    m_line->setText(
        ViewTexts::removalProgressLine(appName, progress, m_model->isStoppingRemoval()));
    const bool isMeasurable = progress.itemCount > 0 && !progress.isAwaitingAdministrator;
    // A range of 0 to 0 turns the bar into a busy indicator. The range comes before the value,
    // because QProgressBar ignores a value outside its range.
    m_bar->setRange(0, isMeasurable ? barSteps : 0);
    if (isMeasurable)
        m_bar->setValue(barValue(progress));
    m_current->setText(progress.currentItem ? m_model->displayPath(*progress.currentItem)
                                            : QString());
    m_cancel->setEnabled(!m_model->isStoppingRemoval() && !progress.isAwaitingAdministrator);
}
