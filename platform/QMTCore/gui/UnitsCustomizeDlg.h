#pragma once
// The customisation of the project units behind Units::customizeDialog: one list per unit kind
// with every unit of that kind, the decimal places, and a fixed style to start from. OK makes
// the chosen units the custom style and that style current; Cancel changes nothing.
//
// Loading this library installs the dialog as the Units customisation handler.
#include <QDialog>

#include <vector>

class QComboBox;
class QSpinBox;

class CUnitsCustomizeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CUnitsCustomizeDlg(QWidget* parent = nullptr);

    // Control ids (object names): the unit list of kind k is 2000 + k, the decimal places 2100,
    // the style to start from 2101 and its button 2102.
    static constexpr int UnitListId = 2000;
    static constexpr int DecimalsId = 2100;
    static constexpr int StartStyleId = 2101;
    static constexpr int StartButtonId = 2102;

    // Shows the units of a fixed style in the lists.
    void loadStyle(int style);
    // Makes the lists the custom style and the custom style current.
    void apply();

    // Runs the dialog over the active window: 1 after OK, 2 after Cancel.
    static int run();

private:
    std::vector<QComboBox*> m_lists;
    QSpinBox* m_decimals = nullptr;
    QComboBox* m_startStyle = nullptr;
};
