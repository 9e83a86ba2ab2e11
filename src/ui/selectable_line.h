#pragma once

#include <QLabel>

// One line of text the user can select and copy, cut at its end with an ellipsis when the
// space is too small; the whole text is then its hover help, right below the line.
class SelectableLine : public QLabel {
    Q_OBJECT

public:
    explicit SelectableLine(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return m_fullText; }
    bool isElided() const { return text() != m_fullText; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString m_fullText;
};
