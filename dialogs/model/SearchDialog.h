#pragma once
// CSearchDialog ("Find Model Objects"): finds one node or element by its name (a node first, then
// a spring, member, plate or cable of that name), or one member picked from a list. The program
// runs it for Edit | Find and selects what was found; the dialog itself changes nothing. A name
// that nothing carries shows a notice and a beep, and the dialog stays open. Whether the name or
// the list was used last is remembered while the program runs.
#include "QMTData/Element.h"
#include "dialogs/framework/BVDialog.h"

#include <cstdint>

class CNode;

class CSearchDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3100,
        IDC_NAME_RADIO = 1001,
        IDC_NAME = 1002,
        IDC_LIST_RADIO = 1003,
        IDC_MEMBERS = 1004,
        IDC_NOTICE = 1005,
        IDC_HINT = 1006,
    };
    static constexpr int kNameLength = 255;
    static const int smHelpContext[];
    // True while the name was the way last chosen.
    static bool smByName;

    explicit CSearchDialog(QWidget* parent);
    ~CSearchDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnOption();
    void SetUpDisplay();
    void OnNameChange();

    // What OK found: the element (null when a node was found), its kind, or the node.
    const CNode* foundNode() const;
    const CElement* foundElement() const;
    ETElement foundElementType() const { return m_foundKind; }

private:
    std::uint32_t m_foundNode = 0;
    std::uint32_t m_foundElement = 0;
    ETElement m_foundKind = ETElement(0);
};
