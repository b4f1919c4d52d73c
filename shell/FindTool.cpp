#include "shell/FindTool.h"

#include <QLabel>

CFindTool::CFindTool(QWidget* parent) : QDockWidget(parent)
{
    setObjectName(QStringLiteral("FindTool"));
}

bool CFindTool::Create(QWidget*, const QString& title)
{
    setWindowTitle(title);
    auto* inside = new QLabel(this);
    inside->setMinimumHeight(130);
    setWidget(inside);
    return true;
}
