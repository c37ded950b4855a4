#pragma once
// The experiment document on disk: a Qt data stream (big-endian, Qt 5.15)
// holding
//   quint32 magic, quint32 format version,
//   QByteArray body, QByteArray SHA-256 of the body.
// The body holds the experiment record (a QByteArray: name, cloud group
// assignment, lock flag, lock reason), then a qint32 record count and per
// record a qint32 element type and a QByteArray of the element's fields.
// Every count and length read is checked against the bytes left, and every
// record, and the body, must be read to its last byte: a newer version's
// document, whose records may carry appended fields, is refused before them.
// Records are length-delimited so that later versions can append fields.
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Quorvel {

class QVExperiment;

namespace QVDocumentFormat {

constexpr std::uint32_t kMagic = 0x51565836;  // "QVX6"
// 2: more element kinds and fields; 3: plug-in settings, list access, block
// extra actions, experiment settings; 4: result codes. 1 to 3 are still read.
constexpr std::uint32_t kVersion = 4;

// Both throw QVException naming `path`; a document that cannot be read leaves
// the experiment empty.
void Write(const QVExperiment& experiment, const QString& path);
void Read(QVExperiment& experiment, const QString& path);

// The file's bytes around a body: what Write stores.
QByteArray Envelope(const QByteArray& body, std::uint32_t version = kVersion);

}  // namespace QVDocumentFormat
}  // namespace Quorvel
