/*
 * Builds a tree of JSON values and writes it as text with a fixed layout. Add and Append copy
 * children into their parent and return it for chaining, so a child must be complete before it is
 * added. Render then walks the tree, passing down the depth that decides where lines break.
 */
#include "DescriptionJson.h"

#include <QJsonArray>
#include <QJsonDocument>

DescribedValue DescribedValue::Names(const std::vector<QString>& names) {
  DescribedValue array = Array();
  for (const QString& name : names) array.Append(QJsonValue(name));
  return array;
}

DescribedValue& DescribedValue::Add(const QString& key, const DescribedValue& value) {
  m_members.emplace_back(key, value);
  return *this;
}

DescribedValue& DescribedValue::Append(const DescribedValue& value) {
  m_items.push_back(value);
  return *this;
}

// Looks at the first item only; an empty array counts as no list of objects.
bool DescribedValue::IsListOfObjects() const {
  return m_kind == Kind::Array && !m_items.empty() && m_items.front().m_kind == Kind::Object;
}

QByteArray DescribedValue::Render() const {
  QByteArray out;
  RenderInto(out, 0);
  out += '\n';
  return out;
}

// Breaks lines by depth: the top object is at 0 and its values at 1, so a list inside a listed
// object stays on one line.
void DescribedValue::RenderInto(QByteArray& out, int depth) const {
  switch (m_kind) {
    case Kind::Scalar: {
      // A one-element array renders a scalar exactly as JSON spells it.
      const QByteArray wrapped = QJsonDocument(QJsonArray{m_scalar}).toJson(QJsonDocument::Compact);
      out += wrapped.mid(1, wrapped.size() - 2);
      break;
    }
    case Kind::Array: {
      const bool lines = depth == 1 && IsListOfObjects();
      out += '[';
      for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (i > 0) out += ',';
        if (lines) out += "\n    ";
        else if (i > 0) out += ' ';
        m_items[i].RenderInto(out, depth + 1);
      }
      if (lines) out += "\n  ";
      out += ']';
      break;
    }
    case Kind::Object: {
      const bool lines = depth == 0;
      out += '{';
      for (std::size_t i = 0; i < m_members.size(); ++i) {
        if (i > 0) out += ',';
        if (lines) out += "\n  ";
        else if (i > 0) out += ' ';
        // Wrapping the key in an array and cutting off the brackets leaves it quoted and escaped.
        const QByteArray key = QJsonDocument(QJsonArray{m_members[i].first}).toJson(QJsonDocument::Compact);
        out += key.mid(1, key.size() - 2);
        out += ": ";
        m_members[i].second.RenderInto(out, depth + 1);
      }
      if (lines) out += '\n';
      out += '}';
      break;
    }
  }
}
