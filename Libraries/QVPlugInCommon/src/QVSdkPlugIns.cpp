/*
 * Implements shared parts of the event and input plug-ins: an event's stimulus files, the check
 * for files that cannot be presented, and the stored bytes of responses. Save and Restore are
 * pairs that must keep the same fields, types and order. A Restore that cannot read everything
 * leaves the response as it was.
 */
#include "QVSdkEventPlugin.h"
#include "QVSdkInputPlugin.h"
#include "QtWxStrings.h"

#include <QByteArray>
#include <QDataStream>
#include <QString>

#include <wx/intl.h>
#include <wx/log.h>

namespace QuorvelSDK {

QVSdkEventInstance::QVSdkEventInstance(QVSdkEventPlugin* plugin)
    : m_plugin(plugin), m_settings(plugin ? plugin->GetPlugInID() : 0) {}

void QVSdkEventInstance::SetStimulusFiles(QVSdkBaseStimFile* const* first, int count) {
  m_files.clear();
  if (first && count > 0) m_files.assign(first, first + count);
}

bool QVSdkEventPlugin::DetectedLoadabilityProblemInListOfFiles(const QVSdkEventPlugin* plugin,
                                                               const wxArrayString& paths, bool quiet) {
  bool problem = false;
  for (const wxString& path : paths) {
    // Without a plug-in, every path counts as a problem.
    if (plugin && plugin->CanLoadStimulusFile(path)) continue;
    problem = true;
    if (!quiet) wxLogWarning(_("The file \"%s\" cannot be presented."), path);
  }
  return problem;
}

int QVSdkBaseResponse::GetUniqueIdForUndefined() {
  // One id, the same in every run, so that rules saved against it still match it.
  return -1000;
}

QByteArray QVSdkKeyResponse::Save() const {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << Quorvel::ToQt(m_key);
  return bytes;
}

void QVSdkKeyResponse::Restore(const QByteArray& bytes) {
  // The bytes come from a document: a stored length beyond them is damage,
  // and must not size the text Qt allocates before it reads.
  QDataStream in(bytes);
  quint32 length = 0;
  in >> length;
  // Qt stores a string as a 32-bit byte count and the text, with 0xffffffff for a null string. Of
  // 10 bytes, a count of 6 passes and 7 is refused. Fewer than four bytes fail the status test
  // first, so the subtraction cannot wrap.
  if (in.status() != QDataStream::Ok || (length != 0xffffffffu && length > quint32(bytes.size() - 4))) return;
  in.device()->seek(0);
  QString key;
  in >> key;
  if (in.status() == QDataStream::Ok) m_key = Quorvel::ToWx(key);
}

QByteArray QVSdkOnScreenResp::Save() const {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // The casts fix six fields at 32 bits; the first goes out in its member's own type and must
  // match the qint16 that Restore reads.
  out << m_keyOrAction << qint32(m_buttonState) << qint32(m_positionKind) << qint32(m_region.x)
      << qint32(m_region.y) << qint32(m_region.width) << qint32(m_region.height);
  return bytes;
}

void QVSdkOnScreenResp::Restore(const QByteArray& bytes) {
  QDataStream in(bytes);
  qint16 code = 0;
  qint32 state = 0, kind = 0, x = 0, y = 0, width = 0, height = 0;
  in >> code >> state >> kind >> x >> y >> width >> height;
  if (in.status() != QDataStream::Ok) return;
  m_keyOrAction = code;
  m_buttonState = state;
  m_positionKind = kind;
  m_region = wxRect(x, y, width, height);
}

}  // namespace QuorvelSDK
