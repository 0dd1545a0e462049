#pragma once
// The editing values (editState()) and the undo record (undoRecord()) are
// one set for the whole program. A test that changes them, directly or by
// placing, erasing or undoing, starts from fresh ones and leaves fresh ones
// behind, so the tests pass in any order.

#include <gtest/gtest.h>

#include "editing/edit_state.h"
#include "editing/undo.h"

inline void resetEditingGlobals()
{
    gvl::editState() = gvl::EditState{};
    gvl::clearUndoRecord();
}

// Fresh editing values for the life of a scope.
struct EditingGlobalsGuard {
    EditingGlobalsGuard() { resetEditingGlobals(); }
    ~EditingGlobalsGuard() { resetEditingGlobals(); }
    EditingGlobalsGuard(const EditingGlobalsGuard &) = delete;
    EditingGlobalsGuard &operator=(const EditingGlobalsGuard &) = delete;
};

// A fixture with fresh editing values before and after each test.
class EditingGlobalsTest : public ::testing::Test {
protected:
    void SetUp() override { resetEditingGlobals(); }
    void TearDown() override { resetEditingGlobals(); }
};
