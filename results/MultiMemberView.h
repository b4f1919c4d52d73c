#pragma once
// CMultiMemberView: the result graph of a chain of members (the member-graph tab of a graphic
// window): the result stations of the members laid end to end, so that the distance axis runs
// along the whole chain with every joint marked by its node. The chain is the selection when the
// selected members form one chain; otherwise the first selected member (or the first member of
// the model) alone, which the graph then keeps until the selection changes. A chain of more than
// 10,000 stations ends with the last member that still fits.
#include "results/MemberView.h"

#include <vector>

class CMultiMemberView : public CMemberView
{
    Q_OBJECT

public:
    explicit CMultiMemberView(QWidget* parent = nullptr);
    ~CMultiMemberView() override;

    void FillGraph(const char* text, int a, int b) override;
    LRESULT OnFilterChanged() override;
    QString ReportMenuText() override;
    void AddResultsToReport(CReport* report) override;

    // Rebuilds the chain from the filter's member or the selection.
    void BuildMemberChain();
    // "<first>..<last>", with " - Member Graph" when withSuffix.
    QString ChainDescription(bool withSuffix) const;
    // The members graphed, in chain order.
    const std::vector<CMember*>& memberChain() const { return m_chain; }

protected:
    CMultiMemberView(int windowType, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    // Finds which way each member of the chain runs along it.
    void orientChain();

    std::vector<CMember*> m_chain;
    std::vector<bool> m_reversed; // per chain member: runs from its node 2 towards its node 1

private:
    void init();

    bool m_captionSet = false;
};
