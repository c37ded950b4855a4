#pragma once
// A small experiment built through the model's API, and a log catcher.
#include "QVBlock.h"
#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVParticipantGroup.h"
#include "QVTrial.h"

#include <wx/log.h>

#include <string>
#include <vector>

namespace modeltest {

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

// Collects what is logged while it lives.
class LogCatcher : public wxLog {
 public:
  LogCatcher() : m_previous(wxLog::SetActiveTarget(this)) {}
  ~LogCatcher() override { wxLog::SetActiveTarget(m_previous); }
  struct Record {
    wxLogLevel level;
    std::string text;
  };
  std::vector<Record> records;

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
    records.push_back(Record{level, msg.utf8_str().data()});
  }

 private:
  wxLog* m_previous;
};

}  // namespace modeltest
