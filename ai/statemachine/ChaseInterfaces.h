#pragma once
// What the chase offers and tells the other components of its agent: chase actions run before
// it closes in on a target, alerts from other agents, and the start and end of a chase.

#include <functional>

#include "engine/coroutines/IEnumerator.h"

namespace ai {

class SensorTarget;

// A component of the chasing agent's object offered each target before the chase runs at it
// (CallForHelpAction, GazeApproachAction). Run calls `handled` when it dealt with the target,
// so that the chase does not go on at it by itself.
class IChaseAction {
public:
    virtual ~IChaseAction() = default;
    virtual bool CanRun(SensorTarget* target) = 0;
    virtual engine::IEnumerator Run(SensorTarget* target, std::function<void()> handled) = 0;
};

// Sent by CallForHelpAction to the states of nearby machines.
class IAlertListener {
public:
    virtual ~IAlertListener() = default;
    virtual void OnAlerted(SensorTarget* target) = 0;
};

// Sent by the chase to every state of its machine when it is entered and left.
class IChaseStartListener {
public:
    virtual ~IChaseStartListener() = default;
    virtual void OnChaseStarted() = 0;
};

class IChaseEndListener {
public:
    virtual ~IChaseEndListener() = default;
    virtual void OnChaseEnded() = 0;
};

}  // namespace ai
