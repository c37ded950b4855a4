#pragma once
// The engine's built-in plug-ins: what an event shows, and the keyboard.
#include "QVCompiledExperiment.h"
#include "QVPlugIn.h"
#include "QVSdkBaseInput.h"

#include <wx/image.h>

#include <chrono>

namespace Quorvel {

// What the run window shows for one event.
struct StimulusContent {
  wxString text;
  wxImage picture;  // not ok: no picture
};

class QVEventPlugIn : public QVPlugIn {
 public:
  bool IsInputPlugIn() const override { return false; }
  // Readies the event's stimulus before the run starts; throws QVException
  // when it cannot be presented.
  virtual StimulusContent Prepare(const CompiledEvent& event) const = 0;
};

class QVTextEventPlugIn : public QVEventPlugIn {
 public:
  wxString GetName() const override { return "Text"; }
  int GetID() const override { return PLUGIN_TEXT_EVENT; }
  bool Load(wxString*) override { return true; }
  StimulusContent Prepare(const CompiledEvent& event) const override;
};

class QVPictureEventPlugIn : public QVEventPlugIn {
 public:
  wxString GetName() const override { return "Picture"; }
  int GetID() const override { return PLUGIN_PICTURE_EVENT; }
  // Registers the image handlers the pictures need.
  bool Load(wxString* problem) override;
  StimulusContent Prepare(const CompiledEvent& event) const override;
};

// A key press as the data file records it.
struct KeyResponse {
  wxString key;
  long reactionTimeMs = 0;
};

class QVKeyboardInputPlugIn : public QVPlugIn, private QuorvelSDK::QVSdkBaseInput {
 public:
  wxString GetName() const override { return "Keyboard"; }
  int GetID() const override { return PLUGIN_KEYBOARD_INPUT; }
  bool IsInputPlugIn() const override { return true; }
  bool Load(wxString*) override { return true; }
  QuorvelSDK::QVSdkBaseInput* GetSdkBaseInputPtr() override { return this; }
  // Key presses can be correct together with responses of any other device.
  bool DoesResponseOfPlugInConflict(int) const override { return false; }

  // Keys that only modify others do not answer an event.
  static bool IsResponseKey(int keyCode);
  // The key's name ("A", "7", "Space", "Return", ...) and the time since onset.
  KeyResponse Record(int keyCode, wxChar unicodeKey, std::chrono::steady_clock::time_point onset,
                     std::chrono::steady_clock::time_point pressed) const;
};

}  // namespace Quorvel
