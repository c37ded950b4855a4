#include "QVUsedElements.h"

#include "QVElement.h"
#include "QVExperiment.h"
#include "QVTagSet.h"

#include "QVException.h"

#include <QDataStream>
#include <QIODevice>
#include <wx/datstrm.h>

namespace Quorvel {

namespace {

// Room reserved up front at most; a longer list grows as its links arrive.
constexpr std::size_t kMaxReserve = 4096;

QuorvelSDK::QVException DamagedLinks(const char* what) {
  return QuorvelSDK::QVException(wxString::Format("A stored list of element links is damaged (%s).", what));
}

}  // namespace

QVLinkT::QVLinkT(QVExperiment* experiment, int elementType)
    : m_elementType(elementType), m_experiment(experiment) {}

QVLinkT& QVLinkT::operator=(const QVLinkT& other) {
  if (this == &other) return *this;
  m_uniqueIds = other.m_uniqueIds;
  m_elementType = other.m_elementType;
  m_experiment = other.m_experiment;
  m_links.clear();
  // An assigned link is resolved again where it is used.
  for (const Link& link : other.m_links) m_links.push_back(Link{nullptr, link.id, link.extra, 0});
  return *this;
}

QVElement* QVLinkT::Resolve(int id) const {
  if (!m_experiment) return nullptr;
  return dynamic_cast<QVElement*>(m_experiment->FindElement(m_elementType, id));
}

bool QVLinkT::AddElement(QVElement* element, int extra) {
  bool added = false;
  if (element && !(m_uniqueIds && FindIndexOfID(element->GetID()) >= 0)) {
    m_links.push_back(Link{element, element->GetID(), extra, 0});
    added = true;
  }
  RefreshPointers_And_PurgeElementsWithUnrecognizedIDs(true);
  return added;
}

void QVLinkT::AppendAllFrom(const QVLinkT& other) {
  if (other.m_elementType != m_elementType) return;
  for (const Link& link : other.m_links) m_links.push_back(Link{link.element, link.id, link.extra, 0});
}

void QVLinkT::AssignFrom(const QVLinkT& other) {
  if (&other == this) return;
  m_uniqueIds = other.m_uniqueIds;
  m_elementType = other.m_elementType;
  m_links.clear();
  QVExperiment* source = other.m_experiment;
  if (!source) return;
  for (const Link& link : other.m_links) {
    auto* element = dynamic_cast<QVElement*>(source->FindElement(m_elementType, link.id));
    if (!element) continue;
    // The tags of a trial, an event or a list item outlive their set only as
    // stale links.
    if (m_elementType == QVElementType_Tag && !static_cast<QVTag*>(element)->GetParentTagset_CallerMustCheckForNull())
      continue;
    AddElement(element, link.extra);
  }
}

bool QVLinkT::ContainsElement(const QVElement* element) const {
  return element && FindIndexOfID(element->GetID()) >= 0;
}

bool QVLinkT::RemoveElement(const QVElement* element) {
  if (!element) return false;
  const int position = FindIndexOfID(element->GetID());
  return position >= 0 && RemoveAt(position);
}

void QVLinkT::RemoveLink(std::size_t position) {
  m_links.erase(m_links.begin() + static_cast<std::ptrdiff_t>(position));
  // The links that moved may point at elements deleted meanwhile.
  for (std::size_t i = position; i < m_links.size(); ++i) m_links[i].element = nullptr;
}

bool QVLinkT::RemoveAt(int position) {
  const bool inRange = position >= 0 && position < GetCount();
  if (inRange) RemoveLink(static_cast<std::size_t>(position));
  RefreshPointers_And_PurgeElementsWithUnrecognizedIDs(true);
  return inRange;
}

QVElement* QVLinkT::GetElementAt(int position) {
  Link& link = m_links[position];
  if (!link.element) link.element = Resolve(link.id);
  return link.element;
}

void QVLinkT::SetIDAt(int position, int id) {
  m_links[position].id = id;
  m_links[position].element = nullptr;
}

int QVLinkT::FindIndexOfID(int id) const {
  for (std::size_t i = 0; i < m_links.size(); ++i)
    if (m_links[i].id == id) return static_cast<int>(i);
  return -1;
}

int QVLinkT::FindIndexOfExtra(int extra) const {
  for (std::size_t i = 0; i < m_links.size(); ++i)
    if (m_links[i].extra == extra) return static_cast<int>(i);
  return -1;
}

int QVLinkT::CountLinksWithExtra(int extra) const {
  int count = 0;
  for (const Link& link : m_links) count += link.extra == extra ? 1 : 0;
  return count;
}

void QVLinkT::SetExperiment(QVExperiment* experiment) {
  m_experiment = experiment;
  for (Link& link : m_links) link.element = nullptr;
}

void QVLinkT::RefreshPointers() {
  for (Link& link : m_links) link.element = Resolve(link.id);
}

void QVLinkT::RefreshPointers_And_PurgeElementsWithUnrecognizedIDs(bool report) {
  // One pass that moves each kept link straight to its place: a list of many
  // dangling links is purged in time linear in its length.
  std::size_t kept = 0;
  bool moved = false;
  for (std::size_t i = 0; i < m_links.size(); ++i) {
    Link& link = m_links[i];
    // A link that moves may point at an element deleted meanwhile.
    if (moved || !link.element) link.element = Resolve(link.id);
    if (!link.element) {
      moved = true;
      continue;
    }
    if (kept != i) m_links[kept] = link;
    ++kept;
  }
  if (!moved) return;
  m_links.resize(kept);
  // Once for the list, however many links it dropped.
  if (report) ReferenceResolution::WarnUnresolved(m_elementType);
}

void QVLinkT::ResolveAllAndPurge() {
  // A cached pointer may outlive its element: never sort by one.
  RefreshPointers();
  RefreshPointers_And_PurgeElementsWithUnrecognizedIDs(true);
}

void QVLinkT::SortBySortKey() {
  if (m_links.size() < 2) return;
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (std::size_t i = 1; i < m_links.size(); ++i) {
      if (m_links[i].sortKey < m_links[i - 1].sortKey) {
        std::swap(m_links[i], m_links[i - 1]);
        swapped = true;
      }
    }
  }
}

void QVLinkT::SortByChildNumForRandomization() {
  ResolveAllAndPurge();
  for (Link& link : m_links) link.sortKey = link.element->GetChildNumForRandomization();
  SortBySortKey();
}

void QVLinkT::SortByExtra() {
  if (m_links.size() < 2) return;
  for (Link& link : m_links) link.sortKey = link.extra;
  SortBySortKey();
}

void QVLinkT::ReorderToMatchExperimentOrder() {
  if (m_links.size() < 2 || !m_experiment) return;
  ResolveAllAndPurge();
  const QVElementsList* order = m_experiment->GetElementsOfType(m_elementType);
  for (Link& link : m_links) link.sortKey = order ? order->FindPositionOfID(link.id) : -1;
  SortBySortKey();
}

bool QVLinkT::ReadFrom(QDataStream& in) {
  bool unique = true;
  qint32 type = 0;
  qint32 count = 0;
  in >> unique >> type >> count;
  if (in.status() != QDataStream::Ok) throw DamagedLinks("cut short");
  if (count < 0) throw DamagedLinks("negative count");
  // Each link takes eight bytes: a count the rest of the stream cannot hold
  // comes from a damaged document and must not size an allocation.
  const QIODevice* device = in.device();
  if (device && !device->isSequential() && static_cast<qint64>(count) * 8 > device->bytesAvailable())
    throw DamagedLinks("more links than bytes");
  std::vector<Link> read;
  read.reserve(std::min(static_cast<std::size_t>(count), kMaxReserve));
  for (qint32 i = 0; i < count; ++i) {
    qint32 id = 0;
    qint32 extra = 0;
    in >> id >> extra;
    if (in.status() != QDataStream::Ok) throw DamagedLinks("cut short");
    read.push_back(Link{nullptr, id, extra, 0});
  }
  m_uniqueIds = unique;
  m_elementType = type;
  m_links.insert(m_links.end(), read.begin(), read.end());
  return true;
}

bool QVLinkT::ReadFrom(wxDataInputStream& in) {
  const bool unique = in.Read8() != 0;
  const auto type = static_cast<wxInt32>(in.Read32());
  const wxUint32 count = in.Read32();
  if (!in.IsOk()) throw DamagedLinks("cut short");
  // The older stream cannot tell how much is left: the links are read one by
  // one, so a damaged count runs into the end of the stream, not into memory.
  std::vector<Link> read;
  read.reserve(std::min(static_cast<std::size_t>(count), kMaxReserve));
  for (wxUint32 i = 0; i < count; ++i) {
    const auto id = static_cast<int>(in.Read32());
    const auto extra = static_cast<int>(in.Read32());
    if (!in.IsOk()) throw DamagedLinks("cut short");
    read.push_back(Link{nullptr, id, extra, 0});
  }
  m_uniqueIds = unique;
  m_elementType = type;
  m_links.insert(m_links.end(), read.begin(), read.end());
  return true;
}

bool QVLinkT::WriteTo(QDataStream& out) const {
  out << m_uniqueIds << static_cast<qint32>(m_elementType) << static_cast<qint32>(m_links.size());
  for (const Link& link : m_links) out << static_cast<qint32>(link.id) << static_cast<qint32>(link.extra);
  return true;
}

}  // namespace Quorvel
