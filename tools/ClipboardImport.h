#pragma once
// CClipboardImport: one import of clipboard exchange text (ClipboardExchange.h). read() cuts the
// text into its seven sections, splits them into rows and cells and turns each row into a new
// node, member, plate, spring or load that is not in the model yet (the parsed objects, which this
// object owns); a refused row is dropped. ApplyImport (ClipboardMerge.h) then merges them into the
// model and keeps the counts and messages of the summary.
//
// Row rules, in brief (every row parser also refuses a row whose first cell is empty or whose first
// or second cell is its section's first or second header word, without regard to case):
//   node      exactly 10 cells: name, x, y, z (numbers), six supports "1" fixed or "0" free;
//   member    at least 5: name, material, shape, node 1, node 2; with exactly 18 also Beta in
//             degrees and the releases of end 1 and end 2 (a number > 0 releases);
//   plate     at least 7: name, material, thickness, nodes 1 to 4 ("(none)": a triangle);
//   spring    at least 6: name, node, "T" or "R", the direction's x, y, z; with exactly 7 the
//             stiffness (a number > 0.001, else infinitely stiff);
//   nodal     at least 4: node, "FORCE" or "DISPLACEMENT", "DX" .. "RZ", magnitude; with exactly
//             5 the case;
//   member ld at least 4: member, type, direction ("DX", "LDX" local, "PDX" projected ...),
//             magnitudes and offsets by type; with exactly 8 the case;
//   plate ld  at least 5: plate, four pressures (not all zero); with exactly 6 the case.
// Nodes named by a row are looked up first among the parsed nodes, then in the model; a node found
// nowhere refuses the row. A member or plate that has the name of one of the model takes its
// material (and a member its section) where its own cells name none the databases know.
//
// A load's case is the service case its case cell names; a name no service case has is kept and
// the case is made when the import is applied (inside the import's undo step). Loads without a
// case cell go to the default import case.
#include "tools/ClipboardExchange.h"

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CLoad;
class CMember;
class CMemberLoad;
class CNodalLoad;
class CNode;
class CPlanar;
class CPlanarLoad;
class CServiceCase;
class CSpring;

// The counts of one kind in an import's summary.
struct CImportCounts
{
    int added = 0;
    int modified = 0;
    int unchanged = 0;
    int ignored = 0;
    // Loads only: of those added, how many are identical to a load the model already held (same
    // object, case, type, direction and values), so that the case now holds the load twice.
    int identical = 0;
};

// A parsed load with the name of its target and the case its row named (empty: none).
template <class T>
struct TParsedLoad
{
    std::unique_ptr<T> load;
    QString target;
    QString caseName;
};

class CClipboardImport
{
public:
    // The messages of an import's summary, raised by the merge (ClipboardMerge.h).
    static constexpr int messageCount = 21;
    static const char* const messageTexts[messageCount];

    CClipboardImport();
    ~CClipboardImport();
    CClipboardImport(const CClipboardImport&) = delete;
    CClipboardImport& operator=(const CClipboardImport&) = delete;

    // Loads that name no case go to this case (null: none).
    void setDefaultCase(CServiceCase* lc) { m_defaultCase = lc; }
    CServiceCase* defaultCase() const { return m_defaultCase; }

    // Reads exchange text: empties everything parsed before, then cuts, splits and parses the
    // seven sections. step, when given, is called after each cut, each split and the parse of each
    // of the first six tables.
    void read(const QString& text, const std::function<void()>& step = {});

    // The row parsers: a new object, or null for a refused row. Loads go with their target's name
    // and case name (parseNodalLoadRow ... answer whether the row was taken).
    std::unique_ptr<CNode> ParseNodeRow(const QStringList& row) const;
    std::unique_ptr<CMember> ParseMemberRow(const QStringList& row) const;
    std::unique_ptr<CPlanar> ParsePlateRow(const QStringList& row) const;
    std::unique_ptr<CSpring> ParseSpringRow(const QStringList& row) const;
    bool ParseNodalLoadRow(const QStringList& row, TParsedLoad<CNodalLoad>& out) const;
    bool ParseMemberLoadRow(const QStringList& row, TParsedLoad<CMemberLoad>& out) const;
    bool ParsePlateLoadRow(const QStringList& row, TParsedLoad<CPlanarLoad>& out) const;

    // Deletes every parsed object.
    void ReleaseParsedObjects();

    // --- what was parsed
    const ExchangeTable& table(ETExchangeKind kind) const { return m_tables[size_t(kind)]; }
    std::vector<std::unique_ptr<CNode>>& nodes() { return m_nodes; }
    std::vector<std::unique_ptr<CMember>>& members() { return m_members; }
    std::vector<std::unique_ptr<CPlanar>>& plates() { return m_plates; }
    std::vector<std::unique_ptr<CSpring>>& springs() { return m_springs; }
    std::vector<TParsedLoad<CNodalLoad>>& nodalLoads() { return m_nodalLoads; }
    std::vector<TParsedLoad<CMemberLoad>>& memberLoads() { return m_memberLoads; }
    std::vector<TParsedLoad<CPlanarLoad>>& plateLoads() { return m_plateLoads; }
    int parsedCount(ETExchangeKind kind) const;
    int parsedTotal() const;

    // --- what the last merge did
    CImportCounts& counts(ETExchangeKind kind) { return m_counts[size_t(kind)]; }
    const CImportCounts& counts(ETExchangeKind kind) const { return m_counts[size_t(kind)]; }
    // True when the merge added or modified anything.
    bool changedModel() const;
    void raise(int message) { m_raised[size_t(message)] = true; }
    bool raised(int message) const { return message >= 0 && message < messageCount && m_raised[size_t(message)]; }
    // The model refused a load (reason: its words); the first reason is kept for the summary.
    void loadRefused(const QString& reason)
    {
        if (!m_loadRefused)
            m_loadRefusal = reason;
        m_loadRefused = true;
    }
    // Rows of a section that read() dropped, header rows aside.
    int refusedRows(ETExchangeKind kind) const { return m_refused[size_t(kind)]; }
    // The texts of the raised messages in the order of their numbers, then the rows dropped for a
    // place the model cannot hold (by row and node), then a line for each section with rows that
    // could not be read; each text followed by an empty line.
    QString messagesText() const;
    // Forgets the counts and messages of the last merge.
    void resetSummary();

private:
    // Which parsed node of a name a row takes: members the first of that exact name, springs the
    // last, plates the last of that name without regard to case.
    enum ETNodeMatch : int { firstExact, lastExact, lastAnyCase };
    // The node a row names: the parsed node of that name, else the model's; null when none.
    CNode* findNode(const QString& name, ETNodeMatch match) const;
    // Whether a row may be read: enough cells, a first cell, and no header words.
    static bool rowAllowed(const QStringList& row, ETExchangeKind kind, int minimum);
    // Whether a row holds its section's header words.
    static bool isHeaderRow(const QStringList& row, ETExchangeKind kind);

    CServiceCase* m_defaultCase = nullptr;
    std::array<ExchangeTable, exKindCount> m_tables;
    std::vector<std::unique_ptr<CNode>> m_nodes;
    QHash<QString, CNode*> m_firstNode;
    QHash<QString, CNode*> m_lastNode;
    QHash<QString, CNode*> m_lastNodeAnyCase;
    std::vector<std::unique_ptr<CMember>> m_members;
    std::vector<std::unique_ptr<CPlanar>> m_plates;
    std::vector<std::unique_ptr<CSpring>> m_springs;
    std::vector<TParsedLoad<CNodalLoad>> m_nodalLoads;
    std::vector<TParsedLoad<CMemberLoad>> m_memberLoads;
    std::vector<TParsedLoad<CPlanarLoad>> m_plateLoads;
    std::array<CImportCounts, exKindCount> m_counts{};
    std::array<bool, messageCount> m_raised{};
    std::array<int, exKindCount> m_refused{};
    bool m_loadRefused = false;
    QString m_loadRefusal;
    QStringList m_rowNotes; // rows read() dropped for a reason worth naming, with their row
};
