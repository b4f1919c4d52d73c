#pragma once
// The context-help pop-up: a small tool-tip style window with a help text, in the tool-tip colours
// with margins of 5 pixels. It closes itself (and is destroyed) at the next mouse click or key
// press anywhere in the program, or when the program loses the focus.
#include <QFrame>

class QLabel;

class CContextHelpPopup : public QFrame
{
    Q_OBJECT

public:
    CContextHelpPopup(const QString& text, QWidget* owner);
    ~CContextHelpPopup() override;

    QString text() const;
    // Shows the pop-up with its top left corner at pos (screen coordinates), moved inside the
    // screen where it would stand out of it.
    void showAt(const QPoint& pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_label;
};
