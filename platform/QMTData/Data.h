#pragma once
// CData: the root of every model object, load, load case, group and report object.
//
// Every object has a name, an identifier, the identifier of the object that owns it (0: none),
// and the selected and disabled flags. Identifiers are unique among the objects that exist in
// one session: a new object takes the next number of a class-wide counter. A copy made with the
// copy constructor, operator= or clone() stands for the same object and keeps its identifier
// (a scratch copy handed to the controller replaces the object it was made from); newId() gives
// an object a fresh identifier when it is to be added as a new object.
//
// Contract for subclasses
// -----------------------
// * clone(): `return new CMyClass(*this);` — a full copy, identifier included, that ignores the
//   copy flags. Every concrete class overrides it.
// * Copy constructor and operator=: full copies (the compiler's are fine for value members).
//   Pointers to other model objects (an element's nodes) are copied as they are: a copy refers
//   to the same nodes.
// * copy(src): copies from src the field groups that the copy flags select and nothing else; it
//   never changes the identifier or the owner. A class implements it as
//       void CMyClass::copy(const CData& src)
//       {
//           CBase::copy(src);                       // the groups of the base classes
//           auto* s = dynamic_cast<const CMyClass*>(&src);
//           if (!s) return;                         // another class: only the base groups
//           if (copies(flagMyGroup)) { m_a = s->m_a; m_b = s->m_b; }
//           if (isCopyFlagSet(flagMoveBy)) { m_x += s->m_x; } // a flag may also mean an operation
//       }
//   copies(id) is true when no flag is set (a normal copy takes everything) or when flag id is
//   set. A flag that stands for an operation rather than a field group (a move by an offset) is
//   tested with isCopyFlagSet alone, so that a normal copy does not apply it.
// * Copy flags are numbered per class: the same number may mean different field groups on
//   different classes. CData's own groups are 1 (the name) and 2 (the disabled flag); a subclass
//   declares its numbers as named constants in its header. The flag set itself is class-wide
//   (one set for the whole library): a caller resets it, marks groups, and then copy() and the
//   controller's modifySelected act on exactly the marked groups.
// * write(out): calls the base class's write first, then writes its own version number with
//   writeVersion and its fields. read(in): calls the base class's read first (returns false when
//   it fails), then readVersion with the newest version it knows, then its fields in the same
//   order; a field added later is written after the others, and read only when the version read
//   says it is there. read() answers in.good() at the end; it fails the stream (in.setFailed())
//   for any implausible value (an enumeration out of range, a count larger than the data can
//   hold, a link to an unknown object), so a damaged stream never builds a damaged object. It
//   checks a count with in.canHold before it allocates.
// * Links to other objects are written as their identifiers and resolved on reading through the
//   active CDataLinks scope (every object read registers itself there, see DataLinks.h).
// * isEqual(other): true when other is of the same class and every field that write() stores is
//   equal (the selection included); links compare by the linked object's identifier. A class
//   implements it by calling the base's isEqual and comparing its own fields.
// * checkIntegrity(): empty when the object is sound, else a text that says what is wrong.
// * list(field, ...): the listing text of one field; a class answers its own field numbers and
//   passes the others to its base. CData answers field 1 (the name).
// * prefixKind(): the entry of the name-prefix table smPrefix whose prefix names new objects of
//   the class (-1: none).
#include <QString>

#include <cstdint>
#include <vector>

class ibfstream;
class obfstream;

class CData
{
public:
    // Copy-flag ids of CData's own field groups.
    enum : int { flagName = 1, flagDisabled = 2 };

    CData();
    explicit CData(const QString& name);
    CData(const CData&) = default;
    CData& operator=(const CData& other);
    virtual ~CData();

    // --- name
    const QString& name() const { return m_name; }
    void name(const QString& text);
    // A null text clears the name: the object then gets its default name (the next free name with
    // its class's prefix) when it enters the model.
    void name(const char* text);
    // The name without its trailing digits ("N" for "N12"); the name itself when it ends in none.
    QString namePrefix() const;
    // Index of the prefix table entry that names new objects of this class; -1 when none.
    virtual int prefixKind() const { return -1; }
    // Counts every change of any object's name; a name index built at one count is current as
    // long as the count has not moved.
    static std::uint64_t nameGeneration() { return smNameGeneration; }
    // The object whose name change moved the count to `generation`, so that an index can tell
    // whether the changes since it was built touched any object it holds. False when the count
    // never reached that value or the change is too old to be remembered; the object may since
    // have been destroyed, so compare its address only.
    static bool renamedAt(std::uint64_t generation, const CData*& object);

    // --- identity and ownership
    std::uint32_t id() const { return m_id; }
    // Gives this object a fresh identifier (objects it owns follow, see onIdChanged).
    void newId();
    // Identifier of the owning object; 0 when none.
    std::uint32_t owner() const { return m_owner; }
    void owner(std::uint32_t ownerId) { m_owner = ownerId; }
    bool isOwnedBy(std::uint32_t ownerId) const { return ownerId != 0 && m_owner == ownerId; }
    // Makes sure the counter hands out no identifier at or below id (objects read from a file).
    static void reserveId(std::uint32_t id);

    // --- selection and disabled flag
    void select() { setSelected(true); }
    void unSelect() { setSelected(false); }
    void toggleSelect() { setSelected(!m_selected); }
    bool isSelected() const { return m_selected; }
    // Counts every change of any object's selection (see nameGeneration).
    static std::uint64_t selectionGeneration() { return smSelectionGeneration; }
    bool disabled() const { return m_disabled; }
    void disable(bool on = true) { m_disabled = on; }

    // --- cloning and copying (see the contract above)
    virtual CData* clone() const = 0;
    virtual void copy(const CData& src);
    virtual bool isEqual(const CData& other) const;

    // --- checks and listing
    virtual QString checkIntegrity() const;
    virtual QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const;

    // --- binary reading and writing
    virtual void write(obfstream& out) const;
    virtual bool read(ibfstream& in);

    // --- copy flags (one class-wide set)
    static void resetCopyFlags();
    // The marked flags, and putting a saved set back (an undo copies whole objects in between).
    static std::vector<int> copyFlagSet();
    static void setCopyFlagSet(const std::vector<int>& flags);
    static void setCopyFlag(int flagId, bool on = true);
    static bool isCopyFlagSet(int flagId);
    static int countSetFlags();
    // True when no flag is set: copy() then takes every field.
    static bool isCopyNormal() { return countSetFlags() == 0; }

protected:
    // Called after the identifier changed: a class whose parts carry it as their owner updates them.
    virtual void onIdChanged() {}
    // True when copy() should take group flagId: no flag set, or that flag set.
    static bool copies(int flagId) { return isCopyNormal() || isCopyFlagSet(flagId); }
    // The directions (ETDirection bits) whose per-direction flags firstFlag + d (d = 0 .. 5) are set.
    static int flaggedDirections(int firstFlag);
    // Writes the version of one class's record.
    static void writeVersion(obfstream& out, int version);
    // Reads a class's record version; fails the stream (and answers 0) for a version below 1 or
    // above newest.
    static int readVersion(ibfstream& in, int newest);

private:
    QString m_name;
    std::uint32_t m_id = 0;
    std::uint32_t m_owner = 0;
    bool m_selected = false;
    bool m_disabled = false;

    void setSelected(bool on)
    {
        if (m_selected != on) {
            m_selected = on;
            ++smSelectionGeneration;
        }
    }

    static std::uint64_t smNameGeneration;
    void noteRenamed();
    static std::uint64_t smSelectionGeneration;
};

// The name-prefix table: the prefix that names new objects, by kind (0 nodes, 2 members,
// 12 springs, 13 plates, 21 cables; the other kinds are listed in ETPrefixKind). Each prefix holds
// at most 50 characters.
enum ETPrefixKind : int {
    pkNode = 0,
    pkMember = 2,
    pkArea = 5,
    pkAreaSide = 6,
    pkRigidDiaphragm = 7,
    pkFoundation = 9,
    pkSpring = 12,
    pkPlanar = 13,
    pkCable = 21,
    pkCount = 32
};
extern QString smPrefix[pkCount];
// Sets the prefix of the next generated objects of a kind: the text without its trailing digits
// (a name such as "M12" gives "M"), at most 50 characters; an empty result keeps the old prefix.
void smartPrefix(int kind, const QString& prefix);
// Puts every prefix back to its default.
void resetPrefixes();
