#pragma once
// Experiment-wide settings of the options dialog: what the data file holds
// and where it goes, and the light-sensor patch.
#include <QtGlobal>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <array>

class QDataStream;

namespace Quorvel {

class QVExperiment;

// What goes into the data file and where the file is put.
class QVSaveDataOptions {
 public:
  // Indices of the options: columns, the header, saving after every trial.
  enum Option {
    Save_ParticipantName = 0,
    Save_BlockName,
    Save_BlockNumber,
    Save_TrialName,
    Save_TrialNumber,
    Save_EventName,
    Save_EventNumber,
    Save_CorrectResponses,
    Save_ParticipantGroup,
    Save_Header,
    Save_CumulativeTime,
    Save_AfterEveryTrial,
    Save_SessionId,
    Save_StimulusPosition,
    Save_OptionCount
  };
  // Where the data folder is.
  enum FolderChoiceCode {
    Folder_ExperimentFolder = 0,
    Folder_SubfolderOfExperiment = 1,
    Folder_Another = 2,
    Folder_PreviousTime = 3,
  };

  QVSaveDataOptions();

  // False for an index outside the options.
  bool GetSaveOption(int index) const;
  void SetSaveOption(int index, bool on);
  // FolderPath with the experiment's variables, written "$(name)", replaced
  // by their values.
  wxString GetExpandedFolder(const QVExperiment& experiment) const;

  bool operator==(const QVSaveDataOptions& other) const;

  void WriteTo(QDataStream& out) const;
  void ReadFrom(QDataStream& in);

  int FolderChoice = Folder_SubfolderOfExperiment;
  wxString FolderName;
  wxString FolderPath;

 private:
  std::array<bool, Save_OptionCount> m_options;
};

// A patch that every event shows for a light sensor on the screen.
class QVSensorPatch {
 public:
  int GetSensorPatchPosX() const { return m_x; }
  void SetSensorPatchPosX(int x) { m_x = x; }
  int GetSensorPatchPosY() const { return m_y; }
  void SetSensorPatchPosY(int y) { m_y = y; }
  int GetSensorPatchSize() const { return m_size; }
  void SetSensorPatchSize(int size) { m_size = size; }
  wxColour GetSensorPatchColour() const { return m_colour; }
  void SetSensorPatchColour(const wxColour& colour) { m_colour = colour; }
  bool IsSensorPatchDisabled() const { return m_disabled; }
  void SetSensorPatchDisabled(bool disabled) { m_disabled = disabled; }

  bool operator==(const QVSensorPatch& other) const {
    return m_x == other.m_x && m_y == other.m_y && m_size == other.m_size && m_colour == other.m_colour &&
           m_disabled == other.m_disabled;
  }

  void WriteTo(QDataStream& out) const;
  void ReadFrom(QDataStream& in);

 private:
  int m_x = 0;
  int m_y = 0;
  int m_size = 50;
  wxColour m_colour = *wxWHITE;
  bool m_disabled = false;
};

// Colours are stored as 0x00rrggbb.
quint32 ColourToStored(const wxColour& colour);
wxColour ColourFromStored(quint32 stored);

}  // namespace Quorvel
