#pragma once
// CCheckManager (theCheckManager): the checks of the model and of its results that the program
// runs before and after an analysis (Check Model for Errors, Result Validation Checks) and that
// the validation run uses. Each check adds messages; a message has a level (1 problem, 2 warning,
// 3 information) and a text that begins with the level's word ("PROBLEM: ...", "WARNING: ...").
//
// Model checks:
//   - free nodes: a node that no element, area, rigid diaphragm or foundation uses (warning);
//   - zero-length members and cables: end nodes closer than the coordinate tolerance (problem);
//   - unsectioned members and cables: a section without axial area that is not rigid (problem);
//   - coincident nodes: two nodes closer than the node tolerance of the design criteria (problem);
//   - duplicate members: two members between the same two nodes (problem);
//   - loads on removed objects: a load of a service case whose object is not in the model
//     (problem).
// Result checks, over every valid result case:
//   - statics: the reactions must balance the applied loads; a relative error above
//     kStaticsTolerance (0.1 %) in any direction the structure allows is a problem;
//   - displacements: a node translation larger than kDisplacementRatio (a tenth) of the model's
//     size (the diagonal of the box around its nodes) is a warning; the linear analysis is then
//     not to be trusted.
#include <QString>
#include <QStringList>

#include <vector>

class CCheckManager
{
public:
    static constexpr double kStaticsTolerance = 0.001;
    static constexpr double kDisplacementRatio = 0.1;

    enum Level : int { clProblem = 1, clWarning = 2, clInformation = 3 };

    // Forgets the messages of the last check.
    void reset();

    // Runs the model checks (level 0: all of them); true when a problem or a warning was found.
    bool CheckModel(int level = 0);
    // Runs the result checks; true when a problem or a warning was found.
    bool ValidateResults();
    // The result checks as one text (the lines of the messages found, at most size characters
    // in buffer, which is emptied first); true when something was found. The messages are also
    // kept, as ValidateResults keeps them.
    bool CheckResultsForLargeDisplacementsAndStaticsProblems(QString* buffer, int size);

    // The texts of the messages up to a level (4 and above: every message), in the order found.
    QStringList checkMessages(int level) const;
    int messageCount() const { return int(m_messages.size()); }

    // The size of the model: the diagonal of the box around its nodes (0 without nodes).
    static double modelSize();

private:
    struct Message
    {
        int level;
        QString text;
    };
    void add(int level, const QString& text);

    void checkFreeNodes();
    void checkElements();
    void checkCoincidentNodes();
    void checkDuplicateMembers();
    void checkLoads();
    void checkStatics();
    void checkDisplacements();

    std::vector<Message> m_messages;
};

extern CCheckManager& theCheckManager; // a member of the model state, QMTData/ModelState.h
