#include "QVUsedElements.h"

#include "QVElement.h"
#include "QVExperiment.h"

#include <QDataStream>
#include <QIODevice>
#include <wx/log.h>

#include <stdexcept>

namespace Quorvel {

QVLinkT::QVLinkT(QVExperiment* experiment, int elementType)
    : m_elementType(elementType), m_experiment(experiment) {}

QVElement* QVLinkT::Resolve(int id) const {
  if (!m_experiment) return nullptr;
  return dynamic_cast<QVElement*>(m_experiment->FindElement(m_elementType, id));
}

bool QVLinkT::AddElement(QVElement* element, int extra) {
  bool added = false;
  if (element && !(m_uniqueIds && FindIndexOfID(element->GetID()) >= 0)) {
    m_links.push_back(Link{element, element->GetID(), extra});
    added = true;
  }
  RefreshPointers_And_PurgeElementsWithUnrecognizedIDs(true);
  return added;
}

bool QVLinkT::ContainsElement(const QVElement* element) const {
  return element && FindIndexOfID(element->GetID()) >= 0;
}

bool QVLinkT::RemoveElement(const QVElement* element) {
  if (!element) return false;
  const int position = FindIndexOfID(element->GetID());
  return position >= 0 && RemoveAt(position);
}

bool QVLinkT::RemoveAt(int position) {
  const bool inRange = position >= 0 && position < GetCount();
  if (inRange) {
    m_links.erase(m_links.begin() + position);
    // The links that moved may point at elements deleted meanwhile.
    for (auto it = m_links.begin() + position; it != m_links.end(); ++it) it->element = nullptr;
  }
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

void QVLinkT::SetExperiment(QVExperiment* experiment) {
  m_experiment = experiment;
  for (Link& link : m_links) link.element = nullptr;
}

void QVLinkT::RefreshPointers() {
  for (Link& link : m_links) link.element = Resolve(link.id);
}

void QVLinkT::RefreshPointers_And_PurgeElementsWithUnrecognizedIDs(bool report) {
  for (std::size_t i = 0; i < m_links.size();) {
    Link& link = m_links[i];
    if (!link.element) link.element = Resolve(link.id);
    if (link.element) {
      ++i;
      continue;
    }
    m_links.erase(m_links.begin() + i);
    for (auto it = m_links.begin() + i; it != m_links.end(); ++it) it->element = nullptr;
    if (report) {
      const wchar_t* typeName = (m_elementType >= 0 && m_elementType < QVElementType_CodeCount)
                                    ? QVElement::m_ElementTypeName[m_elementType]
                                    : L"";
      wxLogWarning("Quorvel was unable to resolve a link to a %s, please report this to Halvorn.", typeName);
    }
  }
}

bool QVLinkT::ReadFrom(QDataStream& in) {
  bool unique = true;
  qint32 type = 0;
  qint32 count = 0;
  in >> unique >> type >> count;
  if (in.status() != QDataStream::Ok) return false;
  // Each link takes eight bytes: a count that the rest of the stream cannot
  // hold comes from a damaged document and must not size an allocation.
  const QIODevice* device = in.device();
  if (count < 0 || (device && static_cast<qint64>(count) * 8 > device->bytesAvailable()))
    throw std::length_error("element link count out of range");
  m_uniqueIds = unique;
  m_elementType = type;
  m_links.reserve(m_links.size() + static_cast<std::size_t>(count));
  for (qint32 i = 0; i < count; ++i) {
    qint32 id = 0;
    qint32 extra = 0;
    in >> id >> extra;
    m_links.push_back(Link{nullptr, id, extra});
  }
  return true;
}

bool QVLinkT::WriteTo(QDataStream& out) const {
  out << m_uniqueIds << static_cast<qint32>(m_elementType) << static_cast<qint32>(m_links.size());
  for (const Link& link : m_links) out << static_cast<qint32>(link.id) << static_cast<qint32>(link.extra);
  return true;
}

}  // namespace Quorvel
