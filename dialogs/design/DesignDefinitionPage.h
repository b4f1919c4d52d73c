#pragma once
// The definition page (template 3009, "Design Group/Mesh Definition") that the design group, design
// mesh and connection group wizards share: the picture, the name (492), the design type list (740)
// and the live load reduction factor (586), which stays hidden with its label (587). Each wizard
// derives its own page from it and says what the controls stand for.
#include "dialogs/framework/BVPropertyPage.h"

class QComboBox;
class QLabel;
class QLineEdit;

class TDesignDefinitionPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3009,
        IDC_PICTURE = 90,
        IDC_NAME_LABEL = 493,
        IDC_NAME = 492,
        IDC_TYPE = 740,
        IDC_FACTOR_LABEL = 587,
        IDC_FACTOR = 586,
    };
    // Help of the definition and completion pages.
    static const int smHelpContext[];
    // The longest name and reduction-factor texts read from the page.
    static constexpr int kNameLength = 48;
    static constexpr int kFactorLength = 13;

    explicit TDesignDefinitionPage(const char* keywords);

    QComboBox* typeList() const { return m_types; }

protected:
    // The name typed (at most kNameLength characters).
    QString enteredName() const;
    // Appends a type text with its number as item data.
    void addType(const QString& text, int type);
    // Makes the item of type current, else the first.
    void selectType(int type);
    // The number of the current type; false when there is no current item.
    bool currentType(int& type) const;
    // The factor text (at most kFactorLength characters) read as one number; false when it does
    // not read.
    bool enteredFactor(double& factor) const;
    // An exclamation box with the application's caption, or with caption when one is given.
    static void refuse(const QString& text, const QString& caption = QString());

    QLabel* m_picture;
    QLineEdit* m_name;
    QComboBox* m_types;
    QLineEdit* m_factor;
};
