#pragma once
// Whether widgets show their text whole, for tests that check a dialog cuts no label or value.
#include "toolkit/DlgItems.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <gtest/gtest.h>
#include <string>

namespace bvtest {

// The width of text an edit shows whole: its width less its frame, its own margin of 2 pixels on
// each side and its text margins.
inline int textRoom(const QLineEdit& edit)
{
    const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit);
    return edit.width() - 2 * (frame + 2) - edit.textMargins().left() - edit.textMargins().right();
}

// Expects the label with id labelId among root's children to show its whole text (its mnemonic
// mark aside), and the edit editId to stand to its right with room for value.
inline void expectValueBesideWholeLabel(const QWidget* root, int labelId, int editId, const QString& value)
{
    auto* label = qobject_cast<QLabel*>(CDlgItems::find(root, labelId));
    auto* edit = qobject_cast<QLineEdit*>(CDlgItems::find(root, editId));
    ASSERT_TRUE(label && edit) << "no label " << labelId << " or edit " << editId;
    const std::string text = label->text().remove(QLatin1Char('&')).toStdString();
    const std::string at = " at " + std::to_string(root->width()) + " wide";
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(QString::fromStdString(text)))
        << text << " cut" << at;
    EXPECT_GE(textRoom(*edit), edit->fontMetrics().horizontalAdvance(value)) << text << at;
    EXPECT_LT(label->geometry().right(), edit->geometry().left()) << text << at;
}

} // namespace bvtest
