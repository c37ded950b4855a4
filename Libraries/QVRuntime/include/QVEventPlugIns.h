#pragma once
// The engine's built-in event plug-ins: what an event shows.
#include "QVCompiledExperiment.h"
#include "QVEventPlugInPages.h"
#include "QVPlugIn.h"
#include "QVSdkEventPlugin.h"

#include <wx/image.h>

#include <memory>
#include <optional>

namespace Quorvel {

// Names of the event settings the built-in plug-ins read.
extern const char* const kEventSettingText;  // the text shown (text, SPR, RSVP)
extern const char* const kEventSettingCode;  // the digital output code

// Digital output codes, as events and stimulus lists hold them: whole
// numbers written with the digits 0 to 9 only, up to this.
constexpr long kLargestDigitalOutputCode = 255;
bool IsWrittenWithDigitsOnly(const wchar_t* begin, const wchar_t* end);
// The code a text writes; none for any other text (empty, signed, pointed,
// hexadecimal, out of range).
std::optional<long> ReadDigitalOutputCode(const wxString& text);

// What the run window shows for one event.
struct StimulusContent {
  wxString text;
  wxImage picture;  // not ok: no picture
};

class QVEventPlugIn : public QVPlugIn, public QuorvelSDK::QVSdkEventPlugin {
 public:
  int GetPlugInKind() const override { return PLUGIN_KIND_EVENT; }
  QuorvelSDK::QVSdkEventPlugin* GetSdkBaseEventPtr() override { return this; }
  bool Load(wxString*) override { return true; }

  bool GetInfoString(int code, wxString& out) const override;
  bool UsesStimulusFiles() const override { return !GetFileWildcard().empty(); }
  bool CanPreviewStimulusFile() const override { return false; }
  void ShowStimulusFilePreview(const wxString&, wxWindow*) const override {}
  void ClearStimulusFilePreview(wxWindow*) const override {}
  // Every built-in page offers a stimulus list beside the event's own stimulus.
  bool HasStimulusControls() const override { return true; }
  QuorvelSDK::QVSdkEditorPage* CreateEditorPage(QuorvelSDK::QVSdkBaseEditorPageHost* host) override;
  // By the file's extension, among those of the wildcard.
  bool CanLoadStimulusFile(const wxString& path) const override;

  // Readies the event's stimulus before the run starts; throws QVException
  // when it cannot be presented.
  virtual StimulusContent Prepare(const CompiledEvent& event) const = 0;

 protected:
  // Empty for a plug-in without stimulus files.
  virtual wxString GetFileWildcard() const { return wxString(); }
  // What the page shows besides the stimulus controls, and the name of the
  // event's own stimulus in its list-or-file choice.
  virtual StimulusValue GetPageValue() const { return StimulusValue::File; }
  virtual wxString GetOwnStimulusName() const;
  wxWindow* CreateConfigPanel(wxWindow* parent) override;
  // The event's first stimulus file, which must exist.
  static wxString RequireFile(const CompiledEvent& event);
};

class QVPictureEventPlugIn : public QVEventPlugIn {
 public:
  wxString GetName() const override { return "Picture"; }
  int GetPlugInID() const override { return PLUGIN_PICTURE_EVENT; }
  bool IsVisual() const override { return true; }
  bool CanPreviewStimulusFile() const override { return true; }
  // The control is a QuorvelSDK::QVSdkPicturePreviewControl.
  void ShowStimulusFilePreview(const wxString& path, wxWindow* previewControl) const override;
  void ClearStimulusFilePreview(wxWindow* previewControl) const override;
  // Registers the image handlers the pictures need and reads its layouts.
  bool Load(wxString* problem) override;
  StimulusContent Prepare(const CompiledEvent& event) const override;
  wxXmlResource* GetResources() override { return m_resources.get(); }
  QuorvelSDK::QVSdkEditorPage* CreateEditorPage(QuorvelSDK::QVSdkBaseEditorPageHost* host) override;

 protected:
  wxString GetFileWildcard() const override;
  // Its page comes from its own layouts.
  wxWindow* CreateConfigPanel(wxWindow* parent) override;

 private:
  std::shared_ptr<wxXmlResource> m_resources;
};

// Sound files are checked before the run; this engine plays none: the run
// window stays blank for the event's time.
class QVAudioEventPlugIn : public QVEventPlugIn {
 public:
  wxString GetName() const override { return "Audio"; }
  int GetPlugInID() const override { return PLUGIN_AUDIO_EVENT; }
  bool IsVisual() const override { return false; }
  StimulusContent Prepare(const CompiledEvent& event) const override;

 protected:
  wxString GetFileWildcard() const override;
};

// Movie files are checked before the run; this engine decodes none: the run
// window stays blank for the event's time.
class QVMovieEventPlugIn : public QVEventPlugIn {
 public:
  wxString GetName() const override { return "Movie"; }
  int GetPlugInID() const override { return PLUGIN_MOVIE_EVENT; }
  bool IsVisual() const override { return true; }
  StimulusContent Prepare(const CompiledEvent& event) const override;

 protected:
  wxString GetFileWildcard() const override;
};

class QVTextEventPlugIn : public QVEventPlugIn {
 public:
  wxString GetName() const override { return "Text"; }
  int GetPlugInID() const override { return PLUGIN_TEXT_EVENT; }
  bool IsVisual() const override { return true; }
  StimulusContent Prepare(const CompiledEvent& event) const override;

 protected:
  StimulusValue GetPageValue() const override { return StimulusValue::Text; }
};

// Self-paced reading; the run shows the event's text as a text event does.
class QVSprEventPlugIn : public QVTextEventPlugIn {
 public:
  wxString GetName() const override { return "Self-Paced Reading"; }
  wxString GetShortName() const override { return "SPR"; }
  int GetPlugInID() const override { return PLUGIN_SPR_EVENT; }
};

// Rapid serial visual presentation; the run shows the event's text as a text
// event does.
class QVRsvpEventPlugIn : public QVTextEventPlugIn {
 public:
  wxString GetName() const override { return "Rapid Serial Visual Presentation"; }
  wxString GetShortName() const override { return "RSVP"; }
  int GetPlugInID() const override { return PLUGIN_RSVP_EVENT; }
};

// A digital output code (0 to 255), checked before the run; this engine has
// no output port to send it to, and nothing shows.
class QVDigitalOutputEventPlugIn : public QVEventPlugIn {
 public:
  wxString GetName() const override { return "Digital Output"; }
  int GetPlugInID() const override { return PLUGIN_DIGITAL_OUTPUT_EVENT; }
  bool IsVisual() const override { return false; }
  StimulusContent Prepare(const CompiledEvent& event) const override;

 protected:
  StimulusValue GetPageValue() const override { return StimulusValue::Code; }
};

}  // namespace Quorvel
