#pragma once
// The design objects the program makes by itself when the design view opens, each set-up only
// while the project's design criteria ask for it (Auto-Groups, Auto-Stress Checks,
// Auto-Connections):
//
//   SetupAutoDesignGroups       every designable member with a section that no design group
//                               holds joins the automatic design group of its kind: its design
//                               type (by its material: steel, cold-formed steel, wood, aluminum,
//                               concrete beam or column), its material, its section and its
//                               orientation (beam, column or brace: the member's framing type,
//                               else its direction against the project's vertical axis). Members
//                               of other materials stay ungrouped.
//   SetupAutoStressCheckGroups  the same for every such member still in no group, into automatic
//                               stress-check (generic) groups: with Auto-Groups on these are the
//                               members the design groups do not take, with it off all of them.
//   SetupAutoConnections        every waiting connection on a member of the model joins the
//                               automatic connection group of its connection tool and its
//                               member's section, and leaves the waiting list.
//
// A set-up never moves a member or connection that is grouped already, so a group the user made
// or changed keeps what it holds; it only fills automatic groups (new ones are named after the
// section and orientation, "W12X26 Beams") and removes automatic groups left with nothing in the
// model. Each answers the number of changes it made.
//
// The changes go through the given functions, so that the controller records them (left empty,
// the managers and the waiting list are changed directly). A new group handed to add belongs to
// the taker when add answers true; modify gets the copy with the copy flags set.
#include <functional>

class CData;
class CConnection;
class CMember;

struct DesignObjectChanges
{
    std::function<bool(CData*)> add;
    std::function<bool(CData* object, const CData& copy)> modify;
    std::function<bool(CData*)> remove;
    // Takes a connection off the waiting list (a group holds a copy of it now).
    std::function<bool(const CConnection*)> takeWaiting;
};

int SetupAutoDesignGroups(const DesignObjectChanges& changes = {});
int SetupAutoStressCheckGroups(const DesignObjectChanges& changes = {});
int SetupAutoConnections(const DesignObjectChanges& changes = {});

// The design type that a member's material calls for (ETCorvane): wood 5, steel 6 (cold-formed
// steel 4 for a shape of the shape database with an associated file), aluminum 8, concrete the
// given concrete type; -1 for any other material.
int GuessDesignType(const CMember& member, int concreteType);
