#pragma once
// The docking find tool: searches the model's report tables and selects the objects of the rows
// found. It docks at the bottom and starts hidden.
#include <QDockWidget>

class CFindTool : public QDockWidget
{
    Q_OBJECT

public:
    explicit CFindTool(QWidget* parent = nullptr);
    bool Create(QWidget* parent, const QString& title);
};
