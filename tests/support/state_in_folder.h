// What the tests of the file commands stand on: a fresh current folder, the
// dialogs scripted, and the viewer's file commands (`State`, a ViewerFiles).
#pragma once

#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

template <class State, class Base>
class StateInFolder : public Base {
protected:
    TempDir dir;
    ScriptedDialogs dialogs;
    State state;

    // The commands' way in: the bare name, then the reader or writer.
    void Name(const std::string& name) { state.m_strText = name.c_str(); }
    // The load and save commands' way: the name, then the command.
    void ReadResults(const std::string& name) {
        Name(name);
        state.ReadResultsFile(name);
    }
    void WriteSamples(const std::string& name) {
        Name(name);
        state.WriteSamplesFile(name);
    }
};
