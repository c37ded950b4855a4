#pragma once
#include "QVCompiledExperiment.h"
#include "QVEventPlugIns.h"
#include "QVInputPlugIns.h"

#include <vector>

namespace Quorvel {

// One event of the run in presentation order, with where it sits.
struct RunStep {
  const CompiledBlock* block;
  int blockNumber;  // 1-based
  const CompiledTrial* trial;
  int trialNumber;
  const CompiledEvent* event;
  int eventNumber;
  StimulusContent content;
};

// The group's events in order: blocks, their trials, their events.
std::vector<RunStep> FlattenGroup(const CompiledGroup& group);

// How one event ended.
struct EventOutcome {
  bool byKey = false;
  KeyResponse response;
};

}  // namespace Quorvel
