/*
 * Builds named elements for the model tests and appends each to the experiment's list for its
 * type.
 */
#pragma once
// A small experiment built through the model's API, and a log catcher.
#include "Kit/LogRecorder.h"
#include "QVBlock.h"
#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVParticipantGroup.h"
#include "QVTrial.h"

#include <wx/log.h>

#include <string>
#include <vector>

namespace modeltest {

// The element's own type number picks the list, and position -1 appends. The returned pointer
// refers to the element now in the list, ready for linking or further settings.
template <typename Element>
Element* Add(Quorvel::QVExperiment& experiment, const char* name) {
  auto* element = new Element(&experiment);
  element->SetName(name);
  experiment.GetElementsOfType(element->GetElementType())->InsertElement(element, -1);
  return element;
}

inline Quorvel::QVEvent* AddTextEvent(Quorvel::QVExperiment& experiment, const char* name, const char* text,
                                      int timeLimitMs) {
  auto* event = Add<Quorvel::QVEvent>(experiment, name);
  event->SetText(text);
  event->SetTimeLimitMs(timeLimitMs);
  return event;
}

}  // namespace modeltest
