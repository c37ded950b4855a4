/*
 * Keeps two groups of document settings, the data-saving options and the sensor patch, and moves
 * them to and from a QDataStream. Each ReadFrom takes the fields in the order its WriteTo put them
 * and throws QVException for values out of range. Colours travel as one packed number through the
 * two helpers at the top.
 */
#include "QVExperimentSettings.h"

#include "QVExperiment.h"
#include "QVExperimentVariable.h"
#include "QVStreamReading.h"
#include "QtWxStrings.h"

#include "QVException.h"

#include <QDataStream>

namespace Quorvel {

namespace {
const char* const kSaveOptions = "the data-saving options";
const char* const kSensorPatch = "the sensor patch";
}  // namespace

// Red takes the high byte and blue the low one: (255, 128, 0) becomes 0xFF8000. Alpha is not
// stored.
quint32 ColourToStored(const wxColour& colour) {
  return (quint32(colour.Red()) << 16) | (quint32(colour.Green()) << 8) | quint32(colour.Blue());
}

wxColour ColourFromStored(quint32 stored) {
  return wxColour((stored >> 16) & 0xff, (stored >> 8) & 0xff, stored & 0xff);
}

// New options start with all of them switched on.
QVSaveDataOptions::QVSaveDataOptions() : FolderName("Data"), FolderPath("$(ExperimentFolder)/Data") {
  m_options.fill(true);
}

// An index out of range reads as off, and SetSaveOption ignores it.
bool QVSaveDataOptions::GetSaveOption(int index) const {
  return index >= 0 && index < Save_OptionCount && m_options[index];
}

void QVSaveDataOptions::SetSaveOption(int index, bool on) {
  if (index >= 0 && index < Save_OptionCount) m_options[index] = on;
}

// Replaces each "$(Name)" by that variable's value: if ExperimentFolder reads "/exp", the default
// path gives "/exp/Data". Names that match no variable stay in the text.
wxString QVSaveDataOptions::GetExpandedFolder(const QVExperiment& experiment) const {
  wxString folder = FolderPath;
  for (const Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(QVElementType_ExperimentVariable)) {
    const auto* variable = static_cast<const QVExperimentVariable*>(element);
    folder.Replace("$(" + variable->GetName() + ")", variable->GetValueAsText(false));
  }
  return folder;
}

bool QVSaveDataOptions::operator==(const QVSaveDataOptions& other) const {
  return m_options == other.m_options && FolderChoice == other.FolderChoice && FolderName == other.FolderName &&
         FolderPath == other.FolderPath;
}

// The casts to qint32 fix the width in the stream. The order here must match ReadFrom.
void QVSaveDataOptions::WriteTo(QDataStream& out) const {
  out << qint32(Save_OptionCount);
  for (bool on : m_options) out << on;
  out << qint32(FolderChoice) << ToQt(FolderName) << ToQt(FolderPath);
}

void QVSaveDataOptions::ReadFrom(QDataStream& in) {
  using namespace StreamReading;
  // The count must match exactly, since a different number of flags would shift the fields read
  // after them.
  if (ReadCount(in, 1, kSaveOptions) != Save_OptionCount)
    throw QuorvelSDK::QVException(wxString::Format("a bad count in %s", kSaveOptions));
  for (bool& on : m_options) on = ReadBool(in, kSaveOptions);
  FolderChoice = ReadInt(in, kSaveOptions);
  if (FolderChoice < Folder_ExperimentFolder || FolderChoice > Folder_PreviousTime)
    throw QuorvelSDK::QVException(wxString::Format("an unknown folder choice in %s", kSaveOptions));
  FolderName = ReadString(in, kSaveOptions);
  FolderPath = ReadString(in, kSaveOptions);
}

void QVSensorPatch::WriteTo(QDataStream& out) const {
  out << qint32(m_x) << qint32(m_y) << qint32(m_size) << ColourToStored(m_colour) << m_disabled;
}

void QVSensorPatch::ReadFrom(QDataStream& in) {
  using namespace StreamReading;
  m_x = ReadInt(in, kSensorPatch);
  m_y = ReadInt(in, kSensorPatch);
  m_size = ReadInt(in, kSensorPatch);
  const quint32 colour = ReadUnsigned(in, kSensorPatch);
  // ColourFromStored masks off higher bits, so without this test a bad value such as 0x1FF0000
  // would pass as plain red.
  if (colour > 0xffffff) throw QuorvelSDK::QVException(wxString::Format("a bad colour in %s", kSensorPatch));
  m_colour = ColourFromStored(colour);
  m_disabled = ReadBool(in, kSensorPatch);
}

}  // namespace Quorvel
