#pragma once

#include <functional>

// What a routine waits for before its next step.
struct RoutineStep {
    enum class Kind { NextFrame, Seconds, Done };

    Kind kind = Kind::Done;
    double seconds = 0.0;

    static RoutineStep NextFrame() { return {Kind::NextFrame, 0.0}; }
    static RoutineStep Seconds(double s) { return {Kind::Seconds, s}; }
    static RoutineStep Done() { return {Kind::Done, 0.0}; }
};

// A routine is a step function that keeps its own state (a small state machine in its
// captures) and says, after each step, what it waits for. Its first step runs inside the call
// that starts it.
using Routine = std::function<RoutineStep()>;
