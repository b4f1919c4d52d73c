#pragma once
// CObjectStore: a place that holds objects in order and that the controller changes: the model's
// lists, the project's load cases, the loads of one service case. An undo takes an object out
// where a change put it in, and puts it back exactly where a change took it from.
class CData;

class CObjectStore
{
public:
    virtual ~CObjectStore() = default;
    // Takes the object out (the caller owns it then); answers its former 1-based position, 0 when
    // the store does not hold it.
    virtual int take(CData* object) = 0;
    // Puts the object in before position (1-based; past the end appends); the store owns it
    // then. False (the caller keeps it) when it cannot hold the object.
    virtual bool put(CData* object, int position) = 0;
    // The 1-based position of an object held, 0 when not held.
    virtual int position(const CData* object) const = 0;
};
