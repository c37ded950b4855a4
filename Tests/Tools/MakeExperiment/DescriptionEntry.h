#pragma once
// Reading one object of a description, its place named in every refusal; the
// readers of every key of the fixture tool share it.
#include "ExperimentDescription.h"
#include "QtWxStrings.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <wx/string.h>

#include <initializer_list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quorvel {
class Minimal_QVElement;
class QVExperiment;
}  // namespace Quorvel

namespace description {

inline std::string Text(const QString& text) { return text.toStdString(); }
using Quorvel::ToQt;
using Quorvel::ToWx;

class Entry {
 public:
  Entry(const QJsonObject& object, std::string where, std::initializer_list<const char*> allowed);

  bool Has(const char* key) const { return m_object.contains(key); }
  // A key that is there with the value null counts as absent.
  bool HasValue(const char* key) const { return Has(key) && !m_object.value(key).isNull(); }
  QJsonValue Value(const char* key) const { return m_object.value(key); }
  QString String(const char* key) const;
  QString Name() const;
  int Integer(const char* key, int lowest) const;
  bool Flag(const char* key) const;
  std::vector<QString> Names(const char* key) const;
  std::vector<QJsonObject> Objects(const char* key) const;
  const std::string& Where() const { return m_where; }

  [[noreturn]] void Refuse(const std::string& why) const { throw DescriptionError(m_where + " " + why); }

 private:
  QJsonObject m_object;
  std::string m_where;
};

// Elements of one kind by their description name.
template <typename Element>
class ByName {
 public:
  explicit ByName(const char* kind) : m_kind(kind) {}
  void Add(const Entry& entry, const QString& name, Element* element) {
    if (!m_elements.emplace(name, element).second) entry.Refuse("repeats the " + m_kind + " name \"" + Text(name) + "\"");
  }
  Element* Find(const Entry& user, const QString& name) const {
    const auto found = m_elements.find(name);
    if (found == m_elements.end()) user.Refuse("uses the unknown " + m_kind + " \"" + Text(name) + "\"");
    return found->second;
  }

 private:
  std::string m_kind;
  std::map<QString, Element*> m_elements;
};

// The elements of one kind that the experiment holds, by name (the first of
// each name): a description names its elements many times over, and the
// model finds a name only by going through its whole list.
class NameIndex {
 public:
  NameIndex(const Quorvel::QVExperiment& experiment, int elementType);
  // Null when no element of the kind has that name.
  Quorvel::Minimal_QVElement* Find(const wxString& name) const;

 private:
  std::unordered_map<wxString, Quorvel::Minimal_QVElement*> m_elements;
};

inline std::string Where(const char* kind, std::size_t index) { return std::string(kind) + " " + std::to_string(index + 1); }

}  // namespace description
