/*
 * Turns the nested blocks, trials and events of a group into one flat list; each step points into
 * the group, which must outlive the list unchanged.
 */
#include "RunSequence.h"

namespace Quorvel {

std::vector<RunStep> FlattenGroup(const CompiledGroup& group) {
  std::vector<RunStep> steps;
  for (std::size_t b = 0; b < group.blocks.size(); ++b) {
    const CompiledBlock& block = group.blocks[b];
    for (std::size_t t = 0; t < block.trials.size(); ++t) {
      const CompiledTrial& trial = block.trials[t];
      // Event numbers restart at 1 in each trial; a trial without events adds no step.
      for (std::size_t e = 0; e < trial.events.size(); ++e)
        steps.push_back(RunStep{&block, static_cast<int>(b + 1), &trial, static_cast<int>(t + 1), &trial.events[e],
                                static_cast<int>(e + 1), {}});
    }
  }
  return steps;
}

}  // namespace Quorvel
