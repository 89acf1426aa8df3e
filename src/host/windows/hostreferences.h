#pragma once
// The host references the converter keeps between calls, released in one fixed order: the
// parts of the current command before the command, the command before its collection, the
// collection before its part program and the part program before the application.

#include "host/windows/dispobjects.h"

namespace vantrel::host::win {

struct HostReferences {
    DispDimension dimension;
    DispComment comment;
    DispTrace trace;
    DispPrecision precision;
    DispCommand command;
    DispCommands commands;
    DispPartProgram partProgram;
    DispApplication application;

    void ReleaseAll() {
        dimension.reset();
        comment.reset();
        trace.reset();
        precision.reset();
        command.reset();
        commands.reset();
        partProgram.reset();
        application.reset();
    }
};

}  // namespace vantrel::host::win
