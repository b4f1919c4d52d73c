#pragma once
// What the tests of the Preferences share: showing a page as a click on its leaf of the tree does.
#include "QMTCore/gui/TreePropSheet.h"

#include <QApplication>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace bvtest {

// Shows the page of the Preferences sheet whose tree leaf reads caption; the page shown.
inline CPropertyPage* showPreferencesPage(QDialog& d, const QString& caption)
{
    auto& sheet = static_cast<TreePropSheet::CTreePropSheet&>(d);
    const auto found = sheet.pageTree()->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1) << caption.toStdString();
    if (found.isEmpty())
        return nullptr;
    sheet.choose(found.front());
    QApplication::processEvents();
    return sheet.GetActivePage();
}

} // namespace bvtest
